/*
 * Keeps the log's GroupItems section as Item<number>=name entries. Reading gives the names and the
 * highest number in use, and new names are written after that number. When nothing is recorded,
 * readers fall back to the link name.
 */
#include "app/group_items.h"

#include <algorithm>
#include <string_view>

#include "app/ini_file.h"
#include "sys/text_case.h"

namespace setup {

namespace {

constexpr std::string_view kItemKey = "Item";

// The number of an "Item<number>" key, in any letter case; 0 for any other key.
long ItemNumber(std::string_view key) {
  // The key must be "Item" in any case plus one to nine digits, so stol always fits a long and
  // never throws. "Item007" gives 7; "Item0" gives 0 and is skipped like any other key.
  if (key.size() <= kItemKey.size() || key.size() > kItemKey.size() + 9 ||
      UpperAscii(std::string(key.substr(0, kItemKey.size()))) !=
          UpperAscii(std::string(kItemKey)) ||
      key.find_first_not_of("0123456789", kItemKey.size()) != std::string_view::npos) {
    return 0;
  }
  return std::stol(std::string(key.substr(kItemKey.size())));
}

// The recorded names and the highest number in use.
std::vector<std::string> RecordedItems(FileSystem& files, const std::string& log, long& highest) {
  std::vector<std::string> names;
  highest = 0;
  // Gaps count: Item1 and Item5 give highest 5, so the next name goes to Item6.
  for (const std::string& entry : ReadIniSection(files, log, kGroupItemsSection)) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    const long number = ItemNumber(std::string_view(entry).substr(0, eq));
    if (number == 0) continue;
    highest = std::max(highest, number);
    names.push_back(entry.substr(eq + 1));
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return SameTextNoCase(n, name); });
}

}  // namespace

void RecordGroupItems(FileSystem& files, const std::string& log,
                      const std::vector<std::string>& names) {
  long highest = 0;
  std::vector<std::string> recorded = RecordedItems(files, log, highest);
  for (const std::string& name : names) {
    // Names written here also join `recorded`, so a duplicate in `names` is written once. With
    // Item1=A and Item3=B recorded, the names {a, C, C} add only Item4=C.
    if (name.empty() || Contains(recorded, name)) continue;
    WriteIniValue(files, log, kGroupItemsSection, std::string(kItemKey) + std::to_string(++highest),
                  name);
    recorded.push_back(name);
  }
}

std::vector<std::string> GroupItemsOf(FileSystem& files, const std::string& log,
                                      const std::string& linkName) {
  long highest = 0;
  std::vector<std::string> names = RecordedItems(files, log, highest);
  if (names.empty() && !linkName.empty()) names.push_back(linkName);
  return names;
}

}  // namespace setup
