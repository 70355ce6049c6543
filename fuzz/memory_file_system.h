// A file system in memory for the fuzz target of the expansion: one folder level, files as
// byte strings, and nothing on the disk, so that every input runs in microseconds.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace setup::fuzz {

class MemoryFileSystem final : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> folders;  // full paths without a trailing backslash

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  bool RemoveDir(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) override;
  std::uint32_t GetAttributes(const std::string& path) override;
  bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
  std::vector<DirEntry> FindEntries(const std::string& pattern) override;
  std::unique_ptr<File> OpenForRead(const std::string& path) override;
  std::unique_ptr<File> CreateForWrite(const std::string& path) override;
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
