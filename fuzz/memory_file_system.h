// A file system in memory for the fuzz targets: files as byte strings, folders as a set of
// paths, names without regard to letter case, and nothing on the disk, so that every input runs
// in microseconds.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "sys/text_case.h"

namespace setup::fuzz {

// Windows finds names without regard to letter case ("install1.log" is INSTALL1.LOG).
// The same order as comparing the upper-case forms, without building them: the maps are searched
// for every file operation, and that search should not count as the program's work in a fuzz run.
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

class MemoryFileSystem final : public FileSystem {
 public:
  std::map<std::string, std::string, NoCaseLess> files;
  std::set<std::string, NoCaseLess> folders;  // full paths without a trailing backslash
  std::uint64_t bytesWritten = 0;             // by every write to any file

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  bool RemoveDir(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) override;
  // The memory machine never restarts: an operation for the restart is refused, as a standard
  // user's would be.
  bool MoveAtRestart(const std::string&, const std::string&) override { return false; }
  std::uint32_t GetAttributes(const std::string& path) override;
  bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
  std::vector<DirEntry> FindEntries(const std::string& pattern) override;
  std::unique_ptr<File> OpenForRead(const std::string& path) override;
  std::unique_ptr<File> OpenForUpdate(const std::string& path) override;
  std::unique_ptr<File> CreateForWrite(const std::string& path) override;
  std::unique_ptr<File> OpenForAppend(const std::string& path) override;
  std::string TempDirectory() override { return "C:\\TEMP\\"; }
  std::string CreateUniqueTempFile(const std::string& dir, const std::string& prefix) override;
  std::string WindowsDirectory() override { return "C:\\WINDOWS"; }
  std::string FullPath(const std::string& path) override { return path; }
  bool SetCurrentDir(const std::string& path) override { return DirectoryExists(path); }

 private:
  bool FolderOfExists(const std::string& path) const;
  unsigned nextTemp_ = 1;
};

}  // namespace setup::fuzz
