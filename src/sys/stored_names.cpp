#include "sys/stored_names.h"

#include <algorithm>

#include "sys/text_case.h"

namespace setup {

const StoredNames::Names& StoredNames::Listing(const std::string& storedFolder) {
  const std::string key = UpperCp1252(storedFolder);
  if (const auto it = folders_.find(key); it != folders_.end()) return it->second;
  Names& names = folders_[key];
  for (const DirEntry& entry : files_.FindEntries(storedFolder + "\\*.*")) {
    if (entry.name == "." || entry.name == "..") continue;
    // Two names that differ only in case cannot both be reached without regard to case; the
    // first one listed is the one kept.
    names.try_emplace(UpperCp1252(entry.name), entry);
  }
  return names;
}

std::string StoredNames::Spell(const std::string& path) {
  const DirEntry* found = nullptr;
  return Walk(path, found);
}

const DirEntry* StoredNames::Find(const std::string& path) {
  const DirEntry* found = nullptr;
  Walk(path, found);
  return found;
}

std::string StoredNames::Walk(const std::string& path, const DirEntry*& found) {
  found = nullptr;
  std::size_t start = path.find('\\');
  // Without a folder, or with a root that is no drive ("\\server\share"), nothing is listed.
  if (start == std::string::npos || start != 2 || path[1] != ':') return path;
  std::string spelled = path.substr(0, start);
  while (start < path.size()) {
    const std::size_t end = std::min(path.find('\\', start + 1), path.size());
    const std::string part = path.substr(start + 1, end - start - 1);
    const Names* names = part.empty() || part == "." || part == ".." ? nullptr : &Listing(spelled);
    const auto entry = names ? names->find(UpperCp1252(part)) : Names::const_iterator();
    if (!names || entry == names->end()) {
      found = nullptr;
      return spelled + path.substr(start);
    }
    spelled += '\\' + entry->second.name;
    found = &entry->second;
    start = end;
  }
  return spelled;
}

}  // namespace setup
