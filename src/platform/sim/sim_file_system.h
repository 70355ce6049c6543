// The file system of the simulated machine: Windows semantics (attributes, read-only files
// that cannot be replaced or deleted, folders a user may not change) over host folders.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/file_system.h"

namespace setup::sim {

class SimMachine;

class SimFileSystem final : public FileSystem {
 public:
  explicit SimFileSystem(SimMachine& machine) : machine_(machine) {}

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
  std::unique_ptr<File> OpenForUpdate(const std::string& path) override;
  std::unique_ptr<File> CreateForWrite(const std::string& path) override;
  std::unique_ptr<File> OpenForAppend(const std::string& path) override;
  std::string TempDirectory() override;
  std::string CreateUniqueTempFile(const std::string& dir, const std::string& prefix) override;
  std::string WindowsDirectory() override;
  std::string FullPath(const std::string& path) override;
  bool SetCurrentDir(const std::string& path) override;
  bool MoveAtRestart(const std::string& from, const std::string& to) override;

 private:
  struct Resolved {
    std::string windows;         // normalised Windows path
    std::filesystem::path host;  // where it lives on the host
  };
  // Nothing when `path` names no place on the machine, or one that Windows refuses (Refusal).
  std::optional<Resolved> Resolve(const std::string& path) const;
  // The error Windows gives for `path` before it looks at the disk: 123 for a name it cannot
  // hold, `tooLong` for a full path of more than `longest` characters; 0 when none. Without the
  // two, the limit of a file's path and the path-not-found error 3.
  std::uint32_t Refusal(const std::string& path) const;
  std::uint32_t Refusal(const std::string& path, std::size_t longest, std::uint32_t tooLong) const;
  // False when the running user may not change anything at `windows`.
  bool MayChange(const std::string& windows) const;
  // False when an existing file at `r` may not be overwritten or deleted.
  bool MayReplaceFile(const Resolved& r) const;
  // Records `code` as the machine's last error; false.
  bool Fail(std::uint32_t code) const;
  // The reason for refusing to replace the existing file at `r`.
  std::uint32_t RefusalOf(const Resolved& r) const;
  // Opens `path` for writing with the open(2) flag `mode` (O_TRUNC or O_APPEND).
  std::unique_ptr<File> OpenWriting(const std::string& path, int mode);

  SimMachine& machine_;
};

}  // namespace setup::sim
