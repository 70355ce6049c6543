/*
 * Reads the numbered "<prefix><number>=value" entries of a log section, sorts them by number
 * compared as digit strings, and finds the program directory from the sorted file list by locating
 * the uninstaller in it.
 */
#include "uninstall/logged_files.h"

#include <algorithm>
#include <string_view>

#include "sys/paths.h"
#include "sys/text_case.h"
#include "uninstall/program_dir_guard.h"

namespace setup {

namespace {

struct NumberedFile {
  // A view into the entry in `section`, which outlives the sort.
  std::string_view digits;  // without leading zeros
  std::string path;
};

// The number of a "<prefix><digits>" key, as digits without leading zeros (so numbers of any
// length compare correctly); nothing for any other key.
bool KeyNumber(std::string_view key, std::string_view prefix, std::string_view& digits) {
  // The key needs at least one character after the prefix, so "File" alone is no numbered key.
  if (key.size() <= prefix.size() || !SameTextNoCase(key.substr(0, prefix.size()), prefix)) {
    return false;
  }
  std::string_view number = key.substr(prefix.size());
  if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  digits = number;
  return true;
}

bool NumberLess(std::string_view a, std::string_view b) {
  // A shorter digit string is the smaller number, so "9" sorts before "10" without any conversion,
  // however long the numbers are.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

bool IsNumberedKey(std::string_view key, std::string_view prefix) {
  std::string_view digits;
  return KeyNumber(key, prefix, digits);
}

std::vector<std::string> NumberedValuesInOrder(const std::vector<std::string>& section,
                                               std::string_view prefix) {
  std::vector<NumberedFile> numbered;
  for (const std::string& entry : section) {
    const std::size_t eq = entry.find('=');
    // The value is everything after the first "=", so "File3=C:\a=b" gives "C:\a=b".
    if (eq == std::string::npos) continue;
    std::string_view digits;
    if (!KeyNumber(std::string_view(entry).substr(0, eq), prefix, digits)) continue;
    numbered.push_back({digits, entry.substr(eq + 1)});
  }
  // Stable, so "File2" and "File02" keep their order in the section.
  std::stable_sort(
      numbered.begin(), numbered.end(),
      [](const NumberedFile& a, const NumberedFile& b) { return NumberLess(a.digits, b.digits); });
  std::vector<std::string> paths;
  paths.reserve(numbered.size());
  for (NumberedFile& f : numbered) paths.push_back(std::move(f.path));
  return paths;
}

std::vector<std::string> LoggedFilesInOrder(const std::vector<std::string>& section) {
  return NumberedValuesInOrder(section, kLoggedFileKey);
}

std::string ProgramDirOf(FileSystem& files, const std::vector<std::string>& logged,
                         const std::string& sourceDir) {
  const std::string windows = NormalizedDir(files, files.WindowsDirectory());
  for (const std::string& path : logged) {
    if (!SameTextNoCase(ExtractFileName(path), "uninstal.exe")) continue;
    const std::string dir = NormalizedDir(files, ExtractFilePath(path));
    // When either folder normalises to nothing, the entry is passed over, so an unknown Windows
    // directory leaves only the fallback.
    if (dir.empty() || windows.empty()) continue;
    if (!IsSameOrBelow(dir, windows)) return dir;
  }
  return NormalizedDir(files, sourceDir);
}

}  // namespace setup
