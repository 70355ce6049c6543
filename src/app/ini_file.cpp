#include "app/ini_file.h"

#include <optional>

#include "app/ini_encoding.h"
#include "app/ini_text.h"
#include "sys/setup_error.h"
#include "sys/text_case.h"
#include "sys/whole_file.h"

namespace setup {

namespace {

// The text of `path` as the profile functions read it (a file with a byte-order mark converted
// to Windows-1252); nothing when it is missing or cannot be read to its end.
std::optional<std::string> ReadIniText(FileSystem& files, const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(files, path);
  if (!bytes) return std::nullopt;
  DecodedIniText decoded = DecodeIniText(*bytes);
  if (decoded.encoding == TextEncoding::kAnsi) return bytes;
  return std::move(decoded.text);
}

}  // namespace

std::string IniValueAsRead(std::string_view value) {
  return std::string(value.substr(0, kMaxIniValueLength));
}

std::string ReadIniValue(FileSystem& files, const std::string& file, std::string_view section,
                         std::string_view key, std::string_view defaultValue) {
  const std::optional<std::string> text = ReadIniText(files, file);
  if (!text) return std::string(defaultValue);
  std::optional<std::string> value = FindIniValue(*text, section, key);
  if (!value) return std::string(defaultValue);
  return IniValueAsRead(*value);
}

void WriteIniValue(FileSystem& files, const std::string& file, std::string_view section,
                   std::string_view key, std::string_view value) {
  const auto fail = [&file]() { throw SetupError("Kann nicht nach " + file + " schreiben"); };
  if (!CanStoreIniValue(section, key, value)) fail();

  std::string bytes;
  if (std::optional<std::string> existing = ReadWholeFile(files, file)) {
    bytes = std::move(*existing);
  } else if (files.GetAttributes(file) != attr::kInvalid) {
    // Something is there that cannot be read (a folder, a locked file): replacing it would lose
    // what it holds.
    fail();
  }

  DecodedIniText decoded = DecodeIniText(bytes);
  std::string text = decoded.encoding == TextEncoding::kAnsi ? std::move(bytes) : decoded.text;
  IniEdit edit;
  if (!SetIniValue(text, section, key, value, &edit)) return;
  // A file in UTF-16 or UTF-8 stays in its encoding, with its other lines as they were.
  if (decoded.encoding != TextEncoding::kAnsi) text = EncodeIniEdit(bytes, decoded, text, edit);
  if (!ReplaceWholeFile(files, file, text)) fail();
}

std::vector<std::string> ReadIniSection(FileSystem& files, const std::string& file,
                                        std::string_view section) {
  std::vector<std::string> list;
  const std::optional<std::string> text = ReadIniText(files, file);
  if (!text) return list;
  for (IniEntry& entry : IniSectionEntries(*text, section)) {
    std::string value = IniValueAsRead(entry.value);
    if (!value.empty()) list.push_back(entry.key + "=" + value);
  }
  return list;
}

std::string EntryValue(const std::vector<std::string>& list, std::string_view key) {
  for (const std::string& entry : list) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    if (SameTextNoCase(std::string_view(entry).substr(0, eq), key)) return entry.substr(eq + 1);
  }
  return {};
}

}  // namespace setup
