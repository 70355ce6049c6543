/*
 * Formats findings in two ways. The text form gives one line per finding and then a count line.
 * The JSON form gives a single object whose findings array has one entry per line. Both forms
 * label severity in the same way and take their counts from CountErrors and CountWarnings.
 */
#include "medium/report.h"

#include "medium/json_text.h"

#include <ostream>

namespace setup::medium {

namespace {

const char* SeverityName(Severity s) { return s == Severity::kError ? "error" : "warning"; }

// For example, 1 gives "1 error" and 0 gives "0 errors".
std::string Plural(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string PathIn(const std::string& dir, const std::string& file) {
  // An empty or "." folder leaves the bare file name, and a trailing slash is not doubled: "cd/"
  // and "Setup.lst" give "cd/Setup.lst".
  if (dir.empty() || dir == ".") return file;
  return dir.back() == '/' ? dir + file : dir + "/" + file;
}

}  // namespace

void WriteFindingsText(std::ostream& out, const std::string& dir,
                       const std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    out << PathIn(dir, f.file);
    // A line of zero or less marks a finding about the whole file.
    if (f.line > 0) out << ':' << f.line;
    out << ": " << SeverityName(f.severity) << ": " << f.message << '\n';
  }
  out << (dir.empty() ? "." : dir) << ": " << Plural(CountErrors(findings), "error") << ", "
      << Plural(CountWarnings(findings), "warning") << '\n';
}

void WriteFindingsJson(std::ostream& out, const std::string& dir,
                       const std::vector<Finding>& findings) {
  out << "{\"medium\": " << JsonString(dir) << ", \"errors\": " << CountErrors(findings)
      << ", \"warnings\": " << CountWarnings(findings) << ", \"findings\": [";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    // Each finding starts on its own indented line, with a comma after the one before it.
    out << (i == 0 ? "\n  " : ",\n  ") << "{\"file\": " << JsonString(f.file) << ", \"line\": ";
    if (f.line > 0) {
      out << f.line;
    } else {
      out << "null";
    }
    out << ", \"severity\": \"" << SeverityName(f.severity)
        << "\", \"message\": " << JsonString(f.message) << "}";
  }
  // An empty list closes as "[]}" on the same line.
  out << (findings.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace setup::medium
