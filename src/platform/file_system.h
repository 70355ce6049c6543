// Files and directories of the machine the program runs on. Paths are Windows paths in CP1252
// (drive letter, backslashes); names are found without regard to letter case. No method throws
// for an expected failure: each returns the neutral result its comment names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace setup {

// Windows file attribute bits, as the file system reports them.
namespace attr {
inline constexpr std::uint32_t kReadOnly = 0x01;
inline constexpr std::uint32_t kHidden = 0x02;
inline constexpr std::uint32_t kSystem = 0x04;
inline constexpr std::uint32_t kVolumeId = 0x08;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;
inline constexpr std::uint32_t kNormal = 0x80;
// Returned by GetAttributes when the path does not exist or cannot be asked.
inline constexpr std::uint32_t kInvalid = 0xFFFFFFFF;
}  // namespace attr

// One entry of a directory listing.
struct DirEntry {
  std::string name;          // the name as stored, without directory
  std::uint32_t attributes;  // attr:: bits; kDirectory for folders
  std::uint64_t size;        // bytes; 0 for folders
};

// An open file. Closing happens in the destructor; Close() reports whether it succeeded.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  virtual ~File() = default;

  // Reads up to `size` bytes; the number read (0 at the end of the file), or -1 on failure.
  virtual std::int64_t Read(void* buffer, std::size_t size) = 0;
  // Moves the read position `count` bytes on; false when the file ends before or on failure.
  // Reading and dropping the bytes does it for any file; a backend that can move its position
  // directly does so.
  virtual bool Skip(std::uint64_t count) {
    char buffer[4096];
    while (count > 0) {
      const std::size_t want =
          count < sizeof buffer ? static_cast<std::size_t>(count) : sizeof buffer;
      const std::int64_t got = Read(buffer, want);
      if (got <= 0) return false;
      count -= static_cast<std::uint64_t>(got);
    }
    return true;
  }
  // Writes all `size` bytes; false when not all of them could be written (a full disk).
  virtual bool Write(const void* buffer, std::size_t size) = 0;
  // Forces written data to the disk; false on failure.
  virtual bool Flush() = 0;
  // Moves to `offset` bytes from the start, where the next Read or Write begins; false on
  // failure.
  virtual bool Seek(std::int64_t offset) = 0;
  // Size of the file in bytes, or -1 on failure.
  virtual std::int64_t Size() = 0;
  // Closes the file; false when the last data could not be written. Later calls do nothing.
  virtual bool Close() = 0;
};

class FileSystem {
 public:
  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;
  virtual ~FileSystem() = default;

  // True when a file (not a directory) exists at `path`.
  virtual bool FileExists(const std::string& path) = 0;
  // True when a directory exists at `path` (a trailing backslash is allowed; "C:\" is one).
  virtual bool DirectoryExists(const std::string& path) = 0;
  // Creates one directory level; false when it exists already, its parent is missing, or the
  // user may not create it.
  virtual bool MakeDirectory(const std::string& path) = 0;
  // Removes an empty directory; false when it is not empty, missing or read-only.
  virtual bool RemoveDir(const std::string& path) = 0;
  // Deletes a file; false when it is missing, read-only, in use or may not be deleted.
  virtual bool RemoveFile(const std::string& path) = 0;
  // Copies `from` to `to` with its attributes, replacing `to` unless failIfExists; false on any
  // failure, and a read-only `to` is never replaced.
  virtual bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) = 0;
  // Renames `from` to `to`, replacing an existing file `to` when replaceExisting; false on any
  // failure, and a read-only `to` is never replaced.
  virtual bool MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting) = 0;
  // The attr:: bits of a file or directory, or attr::kInvalid when it does not exist.
  virtual std::uint32_t GetAttributes(const std::string& path) = 0;
  // Sets the attribute bits (read-only, hidden, system, archive); false on failure.
  virtual bool SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
  // Every entry of the directory part of `pattern` whose name matches its last part (the
  // wildcards * and ?, "*.*" matching every name), in the order the system returns them,
  // including "." and ".." where the system reports them. Empty when nothing matches.
  virtual std::vector<DirEntry> FindEntries(const std::string& pattern) = 0;

  // Opens an existing file for reading; nullptr when it is missing or cannot be opened.
  virtual std::unique_ptr<File> OpenForRead(const std::string& path) = 0;
  // Opens an existing file for writing without emptying it, to change it in place; writing
  // begins at its start. nullptr when it is missing or cannot be opened so (read-only file).
  virtual std::unique_ptr<File> OpenForUpdate(const std::string& path) = 0;
  // Creates a new file or empties an existing one, for writing; nullptr when that is not
  // possible (read-only file, missing directory, no right to create files there).
  virtual std::unique_ptr<File> CreateForWrite(const std::string& path) = 0;

  // Opens a file for writing at its end, creating it when missing; nullptr when that is not
  // possible. Other programs may read and append to it meanwhile.
  virtual std::unique_ptr<File> OpenForAppend(const std::string& path) = 0;

  // The directory for temporary files, with a trailing backslash; empty on failure.
  virtual std::string TempDirectory() = 0;
  // Creates a new empty file "<prefix><hex number>.tmp" in `dir` under a name not used yet and
  // returns its full path; empty on failure.
  virtual std::string CreateUniqueTempFile(const std::string& dir, const std::string& prefix) = 0;
  // Copies `from` with its attributes into a new file "<prefix><hex number>.tmp" in `dir` under
  // a name not used yet and returns its full path; empty on failure, with no new file left.
  // What CreateUniqueTempFile and CopyFileTo do one after the other, which is how it is done
  // unless a system can do it in fewer steps.
  virtual std::string CopyToNewTempFile(const std::string& from, const std::string& dir,
                                        const std::string& prefix) {
    const std::string temp = CreateUniqueTempFile(dir, prefix);
    if (temp.empty()) return {};
    if (CopyFileTo(from, temp, false)) return temp;
    RemoveFile(temp);
    return {};
  }
  // Copies `from` whole into a new file "<prefix><hex number>.tmp" in `dir` (the folder of
  // `to`) and, once complete, moves it over `to`, so that `to` is never a cut file: it is
  // either what was there or the whole copy. The copy has the attributes of `from` without the
  // read-only flag. False on any failure (a read-only `to` is never replaced), with `to` as it
  // was and no new file left. Done here with the calls above; a system that can write and move
  // a file through one opening does it in fewer steps.
  virtual bool CopyIntoPlace(const std::string& from, const std::string& to, const std::string& dir,
                             const std::string& prefix) {
    const std::string temp = CopyToNewTempFile(from, dir, prefix);
    if (temp.empty()) return false;
    const std::uint32_t attributes = GetAttributes(temp);
    if (attributes != attr::kInvalid && !(attributes & attr::kDirectory) &&
        (attributes & attr::kReadOnly)) {
      SetAttributes(temp, attributes & ~attr::kReadOnly);
    }
    if (MoveFileTo(temp, to, true)) return true;
    RemoveFile(temp);
    return false;
  }
  // The Windows directory as the system reports it, without a trailing backslash.
  virtual std::string WindowsDirectory() = 0;
  // The full path of a possibly relative path, against the current directory.
  virtual std::string FullPath(const std::string& path) = 0;
  // Makes `path` the current directory; false when it does not exist.
  virtual bool SetCurrentDir(const std::string& path) = 0;

  // Schedules, for the next start of the system, the move of the file `from` over `to` (the
  // file that a running program holds now), or with `to` empty the removal of `from`, a file or
  // an empty folder then. The system carries such operations out in the order they were
  // scheduled, before any program can hold the files again. False when it refuses: only an
  // administrator may schedule them.
  virtual bool MoveAtRestart(const std::string& from, const std::string& to) = 0;
};

}  // namespace setup
