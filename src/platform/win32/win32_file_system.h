// Files and directories through the wide-character Windows API.
#pragma once

#include <vector>

#include "platform/file_system.h"
#include "platform/win32/handed_over_path.h"

namespace setup::win32 {

// Backs the platform's FileSystem interface with Windows calls; because it holds a reference
// member, its copy assignment is implicitly deleted.
class Win32FileSystem final : public FileSystem {
 public:
  // The paths handed over in another form are recorded in `notices`.
  explicit Win32FileSystem(PathNotices& notices) : notices_(notices) {}

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  bool RemoveDir(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  // The flag here is named for refusing an existing target, while MoveFileTo's flag is named for
  // replacing one, so the two read in opposite senses.
  bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) override;
  std::uint32_t GetAttributes(const std::string& path) override;
  bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
  std::vector<DirEntry> FindEntries(const std::string& pattern) override;
  std::unique_ptr<File> OpenForRead(const std::string& path) override;
  std::unique_ptr<File> OpenForUpdate(const std::string& path) override;
  std::unique_ptr<File> CreateForWrite(const std::string& path) override;
  std::unique_ptr<File> OpenForAppend(const std::string& path) override;
  std::string TempDirectory() override;
  std::string CreateUniqueTempFile(const std::string& dir, const std::string& prefix) override;
  std::string CopyToNewTempFile(const std::string& from, const std::string& dir,
                                const std::string& prefix) override;
  bool CopyIntoPlace(const std::string& from, const std::string& to, const std::string& dir,
                     const std::string& prefix) override;
  std::string WindowsDirectory() override;
  std::string FullPath(const std::string& path) override;
  bool SetCurrentDir(const std::string& path) override;
  bool MoveAtRestart(const std::string& from, const std::string& to) override;

 private:
  // A reference, so the PathNotices given to the constructor must outlive this object;
  // Win32Platform declares its notices_ before files_, so the notices are built first and
  // destroyed last.
  PathNotices& notices_;
  // Being a member, the number carries over from one call to the next on the same object, unlike a
  // local.
  std::uint32_t nextTemp_ = 0;    // the temporary name's number tried next; 0: not chosen yet
  // Kept as a member, so its contents and size carry over between calls.
  std::vector<char> copyBuffer_;  // what CopyIntoPlace copies through
};

}  // namespace setup::win32
