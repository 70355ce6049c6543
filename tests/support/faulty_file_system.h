// Wraps a file system and makes chosen operations fail, to show what the code does when a disk
// fills up or a file cannot be created or renamed. Besides the fixed knobs below, FailNth makes
// exactly one operation of a kind fail, so that a test can walk the failure through every step
// of a whole run: count the operations of a clean run, then fail the first, the second, ...
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace setup::test {

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& base) : base_(base) {}

  // The kinds of operation that FailNth counts. kCreate: CreateForWrite and CreateUniqueTempFile;
  // kWrite, kFlush, kClose: of files opened for writing here; kRename: MoveFileTo; kDelete:
  // RemoveFile and RemoveDir; kMakeDir: MakeDirectory; kCopy: CopyFileTo; kOpen: OpenForUpdate
  // and OpenForAppend; kAttributes: SetAttributes. Every operation that changes the disk is
  // counted. Reading passes through: a value that cannot be read from an INI file reads as its
  // default, as Windows' own INI functions give it, so a failed read changes what the program
  // is asked to do rather than how it does it.
  enum class Op {
    kCreate,
    kWrite,
    kFlush,
    kClose,
    kRename,
    kDelete,
    kMakeDir,
    kCopy,
    kOpen,
    kAttributes
  };
  static constexpr int kOpKinds = 10;
  static const char* OpName(Op op);

  // From now on, the `k`-th operation of kind `op` fails (k = 1: the next one), and only that
  // one; k = 0 fails none. The counts start again from zero. Written bytes wait in the file
  // until it is flushed, closed, read, sized or sought (a system's cache): a failing write
  // keeps the first half of its bytes (a disk that filled up), a failing flush loses every byte
  // that waits, a failing close keeps the first half of them (a short write) and closes the
  // file; every other failing operation changes nothing.
  void FailNth(Op op, int k);
  // Operations of kind `op` attempted since the last FailNth (or since the start).
  int Attempts(Op op) const { return attempts_[static_cast<int>(op)]; }
  // True once the operation chosen by FailNth has been made to fail.
  bool Failed() const { return failed_; }

  // Writes fail once this many bytes have been written through files created here (-1: never).
  std::int64_t failWritesAfterBytes = -1;
  bool failFlush = false;
  bool failClose = false;
  bool failMoves = false;
  bool failCopies = false;
  // The next this many copies fail, and the ones after them succeed (a file that was in use).
  int copiesToFail = 0;
  // The same for moves (an expansion puts its result in place by a move).
  int movesToFail = 0;
  // Paths (compared as given) whose creation or opening for writing fails.
  std::set<std::string> failCreateOf;
  // Creation of any file for writing fails.
  bool failAllCreates = false;

  // What was attempted, for assertions.
  std::int64_t bytesWritten = 0;
  int flushes = 0;

  bool FileExists(const std::string& p) override { return base_.FileExists(p); }
  bool DirectoryExists(const std::string& p) override { return base_.DirectoryExists(p); }
  bool MakeDirectory(const std::string& p) override {
    return !Inject(Op::kMakeDir) && base_.MakeDirectory(p);
  }
  bool RemoveDir(const std::string& p) override {
    return !Inject(Op::kDelete) && base_.RemoveDir(p);
  }
  bool RemoveFile(const std::string& p) override {
    return !Inject(Op::kDelete) && base_.RemoveFile(p);
  }
  bool CopyFileTo(const std::string& f, const std::string& t, bool failIfExists) override {
    if (Inject(Op::kCopy)) return false;
    if (copiesToFail > 0) {
      --copiesToFail;
      return false;
    }
    return !failCopies && base_.CopyFileTo(f, t, failIfExists);
  }
  bool MoveFileTo(const std::string& f, const std::string& t, bool replace) override {
    if (Inject(Op::kRename)) return false;
    if (movesToFail > 0) {
      --movesToFail;
      return false;
    }
    return !failMoves && base_.MoveFileTo(f, t, replace);
  }
  std::uint32_t GetAttributes(const std::string& p) override { return base_.GetAttributes(p); }
  bool SetAttributes(const std::string& p, std::uint32_t a) override {
    return !Inject(Op::kAttributes) && base_.SetAttributes(p, a);
  }
  std::vector<DirEntry> FindEntries(const std::string& p) override { return base_.FindEntries(p); }
  std::unique_ptr<File> OpenForRead(const std::string& p) override { return base_.OpenForRead(p); }
  std::unique_ptr<File> OpenForUpdate(const std::string& p) override;
  std::unique_ptr<File> CreateForWrite(const std::string& p) override;
  std::unique_ptr<File> OpenForAppend(const std::string& p) override;
  std::string TempDirectory() override { return base_.TempDirectory(); }
  std::string CreateUniqueTempFile(const std::string& d, const std::string& prefix) override {
    if (failAllCreates || Inject(Op::kCreate)) return std::string();
    return base_.CreateUniqueTempFile(d, prefix);
  }
  std::string WindowsDirectory() override { return base_.WindowsDirectory(); }
  std::string FullPath(const std::string& p) override { return base_.FullPath(p); }
  bool SetCurrentDir(const std::string& p) override { return base_.SetCurrentDir(p); }
  bool MoveAtRestart(const std::string& f, const std::string& t) override {
    return base_.MoveAtRestart(f, t);
  }

 private:
  friend class FaultyFile;
  // Counts one operation of `op`; true when it is the one to fail.
  bool Inject(Op op);
  std::unique_ptr<File> Wrap(std::unique_ptr<File> file);

  FileSystem& base_;
  int attempts_[kOpKinds] = {};
  Op failOp_ = Op::kCreate;
  int failAt_ = 0;
  bool failed_ = false;
};

}  // namespace setup::test
