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
  // The entry of `path` as its folder's listing gave it (stored name, attributes and size),
  // or null when some part of the path was not found. A file's size is known from the listing
  // without opening the file.
  const DirEntry* Find(const std::string& path);

 private:
  // The entries of a folder by their upper-case name.
  using Names = std::unordered_map<std::string, DirEntry>;
  const Names& Listing(const std::string& storedFolder);
  // Spells `path` as Spell does; `found` is the entry of its last part when every part was found.
  std::string Walk(const std::string& path, const DirEntry*& found);

  FileSystem& files_;
  std::unordered_map<std::string, Names> folders_;  // by upper-case stored folder path
};

}  // namespace setup
