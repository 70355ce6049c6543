// Listing and deleting directory trees for the uninstaller.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace setup {

// Deletes one file even when it is read-only; the result is that of the delete.
bool ForceDeleteFile(FileSystem& files, const std::string& path);

// Deletes `dir` with every file (read-only, hidden and system ones too) and every subfolder
// whose name does not begin with "."; whatever cannot be deleted stays, and its folders too.
void DeleteDirTree(FileSystem& files, const std::string& dir);

// Adds the full paths of the entries matching `mask` (a folder followed by a file pattern) to
// `list`, all of a folder first, then, with `recurse`, the content of each subfolder in turn.
// Names beginning with "." are left out, and such subfolders are not searched.
void CollectDirEntries(FileSystem& files, const std::string& mask, bool recurse,
                       std::vector<std::string>& list);

}  // namespace setup
