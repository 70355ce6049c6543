/*
 * Runs the host's lnkinfo on a shortcut file and picks fields out of its text report. ReadShortcut
 * reads the file's bytes itself, then starts lnkinfo through CommandOutput with the path quoted
 * for the shell. Field finds each value by its label, and the show command is taken from the
 * file's own bytes instead of the report. Text values are converted from UTF-8 to CP1252.
 */
#include "shortcut_reader.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "sys/cp1252.h"

namespace setup::test {

namespace {

// Wraps s in single quotes for a POSIX shell; each ' inside becomes '\'' (close, escaped quote,
// reopen). Example: it's gives 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The value of a line "\t<label>\t\t: value" of lnkinfo's report.
std::string Field(const std::string& report, const std::string& label) {
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of('\t');
    // Skips lines whose text after the leading tabs does not begin with label.
    if (start == std::string::npos || line.compare(start, label.size(), label) != 0) continue;
    const std::size_t colon = line.find(": ", start + label.size());
    if (colon == std::string::npos) continue;
    // Only tabs may lie between the label and ": ", so a longer label that starts with this one
    // does not match. Example: "\tLocal path\t\t: C:\x" yields "C:\x".
    if (line.find_first_not_of('\t', start + label.size()) != colon) continue;
    return Utf8ToCp1252(line.substr(colon + 2));
  }
  return {};
}

}  // namespace

std::string CommandOutput(const std::string& command) {
  std::string out;
  // With pclose as deleter, the pipe is closed on every return.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  return out;
}

bool LnkinfoInstalled() { return std::system("lnkinfo -V >/dev/null 2>&1") == 0; }

std::optional<ShortcutInfo> ReadShortcut(const std::filesystem::path& hostFile) {
  std::ifstream in(hostFile, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 2>&1 puts lnkinfo's error text into the report too; a report without the heading below is not
  // taken as a shortcut's.
  const std::string report = CommandOutput("lnkinfo " + Quoted(hostFile.string()) + " 2>&1");
  if (report.find("Windows Shortcut information") == std::string::npos) return std::nullopt;
  ShortcutInfo info;
  info.localPath = Field(report, "Local path");
  info.description = Field(report, "Description");
  info.workingDirectory = Field(report, "Working directory");
  // A file shorter than 0x40 bytes keeps showCommand at -1.
  if (bytes.size() >= 0x40) info.showCommand = static_cast<unsigned char>(bytes[0x3C]);
  return info;
}

}  // namespace setup::test
