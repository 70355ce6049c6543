// Finding a name in a host folder without regard to letter case, at a cost that does not grow
// with the folder. Windows finds "install1.log" as INSTALL1.LOG; the host does not, so the
// simulated machine would have to list the folder for every name it looks up, and installing
// thousands of files into one folder would cost the square of their number.
//
// Large folders are listed once and then kept true by the kernel's change notifications
// (inotify), which report every change whoever makes it (this program, a test writing host
// files beside it, another process). Small folders, and every folder when notifications are
// not available, are listed afresh for each lookup, as before.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace setup::sim {

class FolderNames {
 public:
  FolderNames() = default;
  FolderNames(const FolderNames&) = delete;
  FolderNames& operator=(const FolderNames&) = delete;
  ~FolderNames();

  // The host file name of the entry of `folder` whose CP1252 name is `name` without regard to
  // letter case: the entry spelt exactly so when there is one, otherwise any entry that differs
  // only in case. Empty when the folder holds no such entry or cannot be read.
  std::string Find(const std::filesystem::path& folder, std::string_view name);

  // Folders with fewer entries than this are listed for each lookup: cheap enough, and they
  // take no notification watch.
  static constexpr std::size_t kKeptFolderSize = 64;

 private:
  struct Folder {
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;
    bool ambiguous = false;                              // two entries differ only in case
    std::unordered_map<std::string, std::string> byKey;  // upper-case CP1252 name -> host name
  };

  // Applies the notifications that have arrived since the last call.
  void CatchUp();
  void Forget(int watch);
  // Lists `folder` and keeps the listing under a watch, when a watch can be had.
  void Keep(const std::filesystem::path& folder, dev_t device, ino_t inode);

  int notify_ = -1;  // the inotify descriptor, opened with the first folder kept
  bool notifyFailed_ = false;
  std::unordered_map<std::string, Folder> folders_;  // by host path
  std::unordered_map<int, std::string> watches_;     // watch descriptor -> host path
};

}  // namespace setup::sim
