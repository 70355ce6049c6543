/*
 * Maps Windows paths of a simulated program onto host paths in two stages. Normalize makes an
 * absolute path with an upper-case drive letter, single backslashes and no "." or ".." parts.
 * ToHost or ToHostUnicode then walks that path name by name from the drive's host folder. The walk
 * asks the FolderNames cache for existing entries regardless of case and, in ToHost, the
 * ShortNames table for entries reached by a short name. MatchesWildcard is a separate matcher for
 * the wildcard patterns of directory listings.
 */
#include "platform/sim/path_mapper.h"

#include <system_error>
#include <vector>

#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace fs = std::filesystem;

PathMapper::PathMapper(fs::path machineDir, std::map<char, fs::path> drives,
                       const ShortNames* shortNames)
    : machineDir_(std::move(machineDir)),
      drives_(std::move(drives)),
      shortNames_(shortNames),
      names_(std::make_unique<FolderNames>()) {}

// A letter listed in drives_ maps to its host folder; any other maps below the machine folder, so
// 'd' without an entry gives machineDir_/drive_d.
fs::path PathMapper::DriveRoot(char letter) const {
  const char upper = UpperCp1252(letter);
  if (auto it = drives_.find(upper); it != drives_.end()) return it->second;
  return machineDir_ / (std::string("drive_") + LowerCp1252(upper));
}

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' &&
         ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

}  // namespace

std::string PathMapper::Normalize(std::string_view path, std::string_view currentDir) const {
  // Windows takes a path as a C string and the backend refuses one with a NUL inside rather
  // than act on the shorter path before it; so does the simulated machine.
  if (path.find('\0') != std::string_view::npos) return {};
  std::string full;
  // "D:" followed by a name has three cases: after a separator it is absolute; with a current
  // directory on the same drive it continues from there; otherwise it starts at that drive's root.
  if (HasDrive(path)) {
    const char drive = UpperCp1252(path[0]);
    std::string_view rest = path.substr(2);
    if (!rest.empty() && IsSeparator(rest[0])) {
      full = std::string(1, drive) + ":" + std::string(rest);
    } else if (HasDrive(currentDir) && UpperCp1252(currentDir[0]) == drive) {
      // With current directory "D:\A", the path "D:x" becomes "D:\A\x"; with "C:\A" it becomes
      // "D:\x" in the branch below.
      full = std::string(currentDir) + "\\" + std::string(rest);  // drive-relative
    } else {
      full = std::string(1, drive) + ":\\" + std::string(rest);
    }
  } else if (!path.empty() && IsSeparator(path[0])) {
    if (path.size() > 1 && IsSeparator(path[1])) return {};  // network paths: no such thing here
    if (!HasDrive(currentDir)) return {};
    // A path starting with one separator keeps the current drive: "\x" against "C:\A" gives
    // "C:\x".
    full = std::string(currentDir.substr(0, 2)) + std::string(path);
  } else {
    if (!HasDrive(currentDir)) return {};
    full = std::string(currentDir) + "\\" + std::string(path);
  }

  std::vector<std::string> parts;
  std::string part;
  // Called for each name between separators, and once more at the end, to clean the name and add
  // it to parts or remove the last one.
  auto flush = [&]() {
    // Windows drops trailing dots and blanks of every name ("App." is "App").
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) {
      // "." and ".." keep their dots here so that they still act as the current and the parent
      // folder below.
      if (part == "." || part == "..") break;
      part.pop_back();
    }
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped, so "C:\..\x" becomes "C:\x".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  // Parsing starts after "X:\"; at i == full.size() the last name is flushed, and empty names from
  // doubled separators are skipped in flush.
  for (std::size_t i = 3; i <= full.size(); ++i) {
    if (i == full.size() || IsSeparator(full[i])) {
      flush();
    } else {
      part.push_back(full[i]);
    }
  }
  // With no names left the result is the root "C:\".
  std::string result = full.substr(0, 2) + "\\";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += "\\";
    result += parts[i];
  }
  return result;
}

std::optional<fs::path> PathMapper::ToHost(std::string_view normalized) const {
  if (!HasDrive(normalized)) return std::nullopt;
  fs::path host = DriveRoot(normalized[0]);
  std::error_code ec;
  // A drive whose host folder does not exist yields nothing.
  if (!fs::is_directory(host, ec)) return std::nullopt;
  // Once a name is not found, later names are not looked up in a folder that does not exist and
  // keep their given spelling.
  bool exists = true;  // while the walk stays inside existing folders, match names by case
  std::size_t pos = 3;
  while (pos < normalized.size()) {
    std::size_t end = normalized.find('\\', pos);
    if (end == std::string_view::npos) end = normalized.size();
    const std::string_view name = normalized.substr(pos, end - pos);
    // The Windows folder containing the current name, ending in a backslash: for "C:\A\B" at B it
    // is "C:\A\".
    const std::string_view folder = normalized.substr(0, pos);
    pos = end + 1;
    std::string match;
    if (exists) match = names_->Find(host, name);
    if (match.empty() && exists && shortNames_) {
      // An entry whose long name CP1252 cannot write is reached by its short name.
      std::string longName = shortNames_->LongName(folder, name);
      std::error_code ec;
      // A short name counts only when the long name it stands for exists in the host folder.
      if (!longName.empty() && fs::exists(host / longName, ec)) match = std::move(longName);
    }
    if (match.empty()) {
      exists = false;
      // A name not found is used as given, converted from CP1252 to UTF-8.
      match = Cp1252ToUtf8(name);
    }
    host /= match;
  }
  return host;
}

// The input is already UTF-8, so it is not converted; every name is looked up, since there is no
// flag that stops lookups after a miss.
std::optional<fs::path> PathMapper::ToHostUnicode(std::string_view normalized) const {
  if (!HasDrive(normalized)) return std::nullopt;
  fs::path host = DriveRoot(normalized[0]);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) return std::nullopt;
  std::size_t pos = 3;
  while (pos < normalized.size()) {
    std::size_t end = normalized.find('\\', pos);
    if (end == std::string_view::npos) end = normalized.size();
    const std::string_view name = normalized.substr(pos, end - pos);
    pos = end + 1;
    std::string match;
    // Names outside CP1252 skip the case-insensitive lookup and are appended exactly as spelt.
    if (FitsCp1252(name)) match = names_->Find(host, Utf8ToCp1252(name));
    host /= match.empty() ? std::string(name) : match;
  }
  return host;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  // A pattern "X.*" also matches names without a dot if "X" alone matches: "README" matches
  // "READ*.*" through "READ*".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos &&
      MatchesWildcard(name, pattern.substr(0, pattern.size() - 2))) {
    return true;
  }
  // Iterative match with one backtracking point for the last star seen.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  // Example: "ab.txt" against "*.txt": the star first takes nothing, and on each mismatch it takes
  // one more character until ".txt" lines up.
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || UpperCp1252(pattern[p]) == UpperCp1252(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers where the star is and where in the name it began, so a later mismatch can let it
      // absorb one more character.
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match an empty rest, so "ab" matches "ab*" but not "ab?".
  return p == pattern.size();
}

}  // namespace setup::sim
