#include "install/compressed_name.h"

#include "sys/text_case.h"

namespace setup {

namespace {

struct ExtensionRule {
  std::string_view prefix;  // what the upper-cased extension begins with
  std::string_view replacement;
};

// In their order; the one document stored as "qzt-ww8.do_" is looked for between the first
// five and the rest, so that it becomes a ".DOC" while every other ".DO_" becomes a ".DOT".
constexpr ExtensionRule kBeforeDocument[] = {
    {".EX_", ".EXE"}, {".HL_", ".HLP"}, {".DL_", ".DLL"}, {".VB_", ".VBX"}, {".RP_", ".RPT"},
};
constexpr std::string_view kDocumentName = "qzt-ww8.do_";
constexpr std::string_view kDocumentExtension = ".DOC";
constexpr ExtensionRule kAfterDocument[] = {
    {".DO_", ".DOT"}, {".HD_", ".HDB"}, {".EP_", ".EPF"}, {".DA_", ".DAT"},
    {".JP_", ".JPG"}, {".RT_", ".RTF"}, {".TX_", ".TXT"},
};

// The position where the name's extension starts, or the name's length when it has none.
std::size_t ExtensionStart(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t separator = name.find_last_of("\\:");
  if (dot == std::string_view::npos) return name.size();
  if (separator != std::string_view::npos && dot < separator) return name.size();
  return dot;
}

std::string WithExtension(const std::string& name, std::string_view extension) {
  return name.substr(0, ExtensionStart(name)) + std::string(extension);
}

}  // namespace

std::string_view FileExtension(std::string_view name) { return name.substr(ExtensionStart(name)); }

bool IsCompressedName(std::string_view name) {
  const std::string_view extension = FileExtension(name);
  return extension.size() >= 4 && extension[3] == '_';
}

std::string ExpandCompressedName(const std::string& name) {
  const std::string extension = UpperAscii(FileExtension(name));
  for (const ExtensionRule& rule : kBeforeDocument) {
    if (extension.starts_with(rule.prefix)) return WithExtension(name, rule.replacement);
  }
  if (LowerAscii(name).find(kDocumentName) != std::string::npos) {
    return WithExtension(name, kDocumentExtension);
  }
  for (const ExtensionRule& rule : kAfterDocument) {
    if (extension.starts_with(rule.prefix)) return WithExtension(name, rule.replacement);
  }
  return name;
}

}  // namespace setup
