// A file system that hands every call to another one. Derived classes change the few calls
// they are about and inherit the rest: the packed medium (the files inside Setup.exe, over the
// real file system) and the file systems of the tests that inject faults.
#pragma once

#include "platform/file_system.h"

namespace setup {

class FileSystemWrapper : public FileSystem {
 public:
  // `base` must outlive the wrapper.
  explicit FileSystemWrapper(FileSystem& base) : base_(base) {}

  FileSystem& base() { return base_; }

  bool FileExists(const std::string& path) override { return base_.FileExists(path); }
  bool DirectoryExists(const std::string& path) override { return base_.DirectoryExists(path); }
  bool MakeDirectory(const std::string& path) override { return base_.MakeDirectory(path); }
  bool RemoveDir(const std::string& path) override { return base_.RemoveDir(path); }
  bool RemoveFile(const std::string& path) override { return base_.RemoveFile(path); }
  bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) override {
    return base_.CopyFileTo(from, to, failIfExists);
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) override {
    return base_.MoveFileTo(from, to, replaceExisting);
  }
  std::uint32_t GetAttributes(const std::string& path) override {
    return base_.GetAttributes(path);
  }
  bool SetAttributes(const std::string& path, std::uint32_t attributes) override {
    return base_.SetAttributes(path, attributes);
  }
  std::vector<DirEntry> FindEntries(const std::string& pattern) override {
    return base_.FindEntries(pattern);
  }
  std::unique_ptr<File> OpenForRead(const std::string& path) override {
    return base_.OpenForRead(path);
  }
  std::unique_ptr<File> OpenForUpdate(const std::string& path) override {
    return base_.OpenForUpdate(path);
  }
  std::unique_ptr<File> CreateForWrite(const std::string& path) override {
    return base_.CreateForWrite(path);
  }
  std::unique_ptr<File> OpenForAppend(const std::string& path) override {
    return base_.OpenForAppend(path);
  }
  std::string TempDirectory() override { return base_.TempDirectory(); }
  std::string CreateUniqueTempFile(const std::string& dir, const std::string& prefix) override {
    return base_.CreateUniqueTempFile(dir, prefix);
  }
  std::string WindowsDirectory() override { return base_.WindowsDirectory(); }
  std::string FullPath(const std::string& path) override { return base_.FullPath(path); }
  bool SetCurrentDir(const std::string& path) override { return base_.SetCurrentDir(path); }
  bool MoveAtRestart(const std::string& from, const std::string& to) override {
    return base_.MoveAtRestart(from, to);
  }

 private:
  FileSystem& base_;
};

}  // namespace setup
