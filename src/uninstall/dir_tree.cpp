/*
 * Walks folders through FindWithAttributes: deleting removes the files, then the subfolders depth
 * first, then the folder itself, and listing collects the matches of one mask in a folder and, if
 * asked, in its subfolders.
 */
#include "uninstall/dir_tree.h"

#include "sys/find_files.h"
#include "sys/paths.h"

namespace setup {

namespace {
// Attribute filters of the searches.
constexpr std::uint32_t kAllFiles =
    attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kArchive;
// The listing also matches volume labels and folders, so a mask lists matching subfolders by name
// too.
constexpr std::uint32_t kEverything = kAllFiles | attr::kVolumeId | attr::kDirectory;

bool IsListedDirectory(const DirEntry& e) {
  // Besides "." and "..", any folder whose name starts with a dot is neither deleted nor searched.
  return (e.attributes & attr::kDirectory) != 0 && !e.name.empty() && e.name[0] != '.';
}
}  // namespace

bool ForceDeleteFile(FileSystem& files, const std::string& path) {
  const std::uint32_t a = files.GetAttributes(path);
  // When the attributes cannot be read, the delete is tried with them as they are.
  if (a != attr::kInvalid && (a & attr::kReadOnly)) files.SetAttributes(path, a & ~attr::kReadOnly);
  return files.RemoveFile(path);
}

void DeleteDirTree(FileSystem& files, const std::string& dir) {
  const std::string folder = AddBackslash(dir);
  for (const auto& e : FindWithAttributes(files, folder + "*.*", kAllFiles)) {
    ForceDeleteFile(files, folder + e.name);
  }
  for (const auto& e : FindWithAttributes(files, folder + "*.*", attr::kDirectory)) {
    if (IsListedDirectory(e)) DeleteDirTree(files, folder + e.name);
  }
  // Fails, and the folder stays, when anything inside could not be deleted.
  files.RemoveDir(dir);
}

void CollectDirEntries(FileSystem& files, const std::string& mask, bool recurse,
                       std::vector<std::string>& list) {
  const std::string dir = ExtractFilePath(mask);
  const std::string pattern = ExtractFileName(mask);
  for (const auto& e : FindWithAttributes(files, mask, kEverything)) {
    if (!e.name.empty() && e.name[0] != '.') list.push_back(AddBackslash(dir) + e.name);
  }
  if (!recurse) return;
  for (const auto& e : FindWithAttributes(files, dir + "*.*", attr::kDirectory)) {
    if (IsListedDirectory(e)) CollectDirEntries(files, dir + e.name + "\\" + pattern, true, list);
  }
}

}  // namespace setup
