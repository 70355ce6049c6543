// Paths spelled as the file system stores their names, for the files of a few large folders.
//
// Windows finds a name without regard to letter case. A system that stores names with their
// case and matches them itself (Wine on Linux) finds a name spelled as stored at once, but has
// to list the whole folder for a name spelled otherwise: the log names files in lower case, so
// going through thousands of logged files of one folder would list it once per file.
// StoredNames lists each folder once and spells every part of a path as it was stored then.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/file_system.h"

namespace setup {

class StoredNames {
 public:
  explicit StoredNames(FileSystem& files) : files_(files) {}

  // `path` (a full path with drive) with each part that names an entry of its folder spelled
  // as stored. Parts not found, and everything after them, stay as given: the result always
  // names what `path` names. Folders are listed at their first use; later changes are not seen,
  // so a path whose file came after that stays as given, and one whose file went names the
  // missing file.
  std::string Spell(const std::string& path);

 private:
  // The stored names of a folder's entries by their upper-case name.
  using Names = std::unordered_map<std::string, std::string>;
  const Names& Listing(const std::string& storedFolder);

  FileSystem& files_;
  std::unordered_map<std::string, Names> folders_;  // by upper-case stored folder path
};

}  // namespace setup
