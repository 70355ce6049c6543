// The files of a packed medium as the installer sees them: a read-only view of the files inside
// the packed program, laid over the real file system. The medium's files appear in the folder of
// the packed program, where they would lie on a disc; "Setup.exe" there is the Setup program
// alone, without the medium, which is what the installer copies as the uninstaller. Files of the
// same names that really lie in that folder (whatever else was downloaded) are hidden behind
// them. Every other path goes to the real file system.
#pragma once

#include <map>
#include <string>

#include "packed/packed_medium.h"
#include "platform/file_system_wrapper.h"

namespace setup {

class PackedFileSystem final : public FileSystemWrapper {
 public:
  // `medium` was found and checked in the program file through `base`; `sourceDir` is the
  // program's folder with a trailing backslash.
  PackedFileSystem(FileSystem& base, PackedMedium medium, const std::string& sourceDir);

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool MakeDirectory(const std::string& path) override;
  bool RemoveDir(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) override;
  std::uint32_t GetAttributes(const std::string& path) override;
  bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
  std::unique_ptr<File> OpenForRead(const std::string& path) override;
  std::unique_ptr<File> OpenForUpdate(const std::string& path) override;
  std::unique_ptr<File> CreateForWrite(const std::string& path) override;
  std::unique_ptr<File> OpenForAppend(const std::string& path) override;

 private:
  // Where a packed file lies in the program file.
  struct Slice {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    bool stub = false;  // the Setup program: its first bytes come from the restored stubHead
  };
  const Slice* Find(const std::string& path) const;

  PackedMedium medium_;
  std::map<std::string, Slice> slices_;  // by the upper-cased full path
};

}  // namespace setup
