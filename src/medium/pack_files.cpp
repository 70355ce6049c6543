/*
 * Chooses the files a packed Setup.exe carries by reading the medium's Setup.lst with the same INI
 * reader Setup uses. NumberedList turns a section into names in installer order, and
 * SelectPackFiles joins them to the three fixed files, drops repeats and looks each one up through
 * MediumNames. A name that cannot be found is not an error here; it goes to `missing`.
 */
#include "medium/pack_files.h"

#include <fstream>
#include <iterator>
#include <set>

#include "app/ini_text.h"
#include "medium/medium_names.h"
#include "sys/text_case.h"

namespace setup::medium {

namespace {

// The entries of a numbered list as the installer takes them: "1" up to the count of entries
// with a value, each looked up by its number.
std::vector<std::string> NumberedList(const std::string& text, const char* section) {
  // Entries with an empty value do not count towards the list's length.
  std::vector<IniEntry> entries;
  for (IniEntry& e : IniSectionEntries(text, section)) {
    if (!e.value.empty()) entries.push_back(std::move(e));
  }
  std::vector<std::string> names;
  // Only the numbers 1 to the count are asked for, so a gap loses entries: with values under keys
  // 1, 2 and 5 the count is 3, "3" is absent, and only two names come back.
  for (std::size_t i = 1; i <= entries.size(); ++i) {
    const std::string key = std::to_string(i);
    for (const IniEntry& e : entries) {
      // Keys match without regard to case, and the first entry with a key wins when it appears
      // twice.
      if (SameTextNoCase(e.key, key)) {
        names.push_back(e.value);
        break;
      }
    }
  }
  return names;
}

}  // namespace

PackSelection SelectPackFiles(const std::filesystem::path& dir) {
  const MediumNames medium(dir);
  PackSelection selection;
  if (auto exe = medium.FindFile("Setup.exe")) selection.setupExe = *exe;

  std::vector<std::string> wanted = {"Setup.lst", "Vertrag.Txt", "Liesmich.txt"};
  if (auto list = medium.FindFile("Setup.lst")) {
    std::ifstream in(*list, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const char* section : {"programfiles", "Windows"}) {
      for (std::string& name : NumberedList(text, section)) wanted.push_back(std::move(name));
    }
  }
  std::set<std::string> seen;
  for (const std::string& name : wanted) {
    // Names that differ only in letter case are one file; the first spelling is kept, so the fixed
    // names come before any copies of them in the lists.
    if (!seen.insert(UpperCp1252(name)).second) continue;
    if (auto path = medium.FindFile(name)) {
      selection.files.push_back({name, *path});
    } else {
      // Each name that is not found is reported once, under the spelling that came first.
      selection.missing.push_back(name);
    }
  }
  return selection;
}

}  // namespace setup::medium
