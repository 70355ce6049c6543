#include "faulty_file_system.h"

#include <algorithm>

namespace setup::test {

// Written bytes wait here until the file is flushed, closed, read, sized or sought, as in a
// system's cache, so that a failing flush or close loses data as a real one does.
class FaultyFile final : public File {
 public:
  FaultyFile(std::unique_ptr<File> base, FaultyFileSystem& owner)
      : base_(std::move(base)), owner_(owner) {}
  // A file dropped without a close still gets what waits, as its system closes it.
  ~FaultyFile() override { Settle(); }

  std::int64_t Read(void* b, std::size_t n) override { return Settle() ? base_->Read(b, n) : -1; }
  bool Write(const void* b, std::size_t n) override {
    const char* bytes = static_cast<const char*>(b);
    if (owner_.Inject(FaultyFileSystem::Op::kWrite)) {
      waiting_.append(bytes, n / 2);
      return false;
    }
    if (owner_.failWritesAfterBytes >= 0) {
      const std::int64_t room =
          std::max<std::int64_t>(0, owner_.failWritesAfterBytes - owner_.bytesWritten);
      if (static_cast<std::int64_t>(n) > room) {
        // A full disk takes what fits and refuses the rest.
        waiting_.append(bytes, static_cast<std::size_t>(room));
        owner_.bytesWritten += room;
        return false;
      }
    }
    owner_.bytesWritten += static_cast<std::int64_t>(n);
    waiting_.append(bytes, n);
    return true;
  }
  bool Flush() override {
    ++owner_.flushes;
    if (owner_.failFlush || owner_.Inject(FaultyFileSystem::Op::kFlush)) {
      waiting_.clear();  // none of it reaches the disk
      return false;
    }
    return Settle() && base_->Flush();
  }
  bool Seek(std::int64_t offset) override { return Settle() && base_->Seek(offset); }
  std::int64_t Size() override { return Settle() ? base_->Size() : -1; }
  bool Close() override {
    // Asked again after a close, the file is closed already: nothing is counted.
    if (closed_) return base_->Close();
    closed_ = true;
    if (owner_.failClose || owner_.Inject(FaultyFileSystem::Op::kClose)) {
      waiting_.resize(waiting_.size() / 2);  // a short last write
      Settle();
      base_->Close();
      return false;
    }
    const bool written = Settle();
    return base_->Close() && written;
  }

 private:
  // Writes what waits; false when the base refuses it.
  bool Settle() {
    if (waiting_.empty()) return true;
    const bool ok = base_->Write(waiting_.data(), waiting_.size());
    waiting_.clear();
    return ok;
  }

  std::unique_ptr<File> base_;
  FaultyFileSystem& owner_;
  std::string waiting_;
  bool closed_ = false;
};

const char* FaultyFileSystem::OpName(Op op) {
  static const char* const kNames[kOpKinds] = {"create", "write",     "flush",    "close",
                                               "rename", "delete",    "make dir", "copy",
                                               "open",   "attributes"};
  return kNames[static_cast<int>(op)];
}

void FaultyFileSystem::FailNth(Op op, int k) {
  std::fill(std::begin(attempts_), std::end(attempts_), 0);
  failOp_ = op;
  failAt_ = k;
  failed_ = false;
}

bool FaultyFileSystem::Inject(Op op) {
  const int n = ++attempts_[static_cast<int>(op)];
  if (op != failOp_ || n != failAt_) return false;
  failed_ = true;
  return true;
}

std::unique_ptr<File> FaultyFileSystem::Wrap(std::unique_ptr<File> file) {
  if (!file) return nullptr;
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

std::unique_ptr<File> FaultyFileSystem::OpenForUpdate(const std::string& p) {
  if (failAllCreates || failCreateOf.count(p) || Inject(Op::kOpen)) return nullptr;
  return Wrap(base_.OpenForUpdate(p));
}

std::unique_ptr<File> FaultyFileSystem::OpenForAppend(const std::string& p) {
  if (failAllCreates || failCreateOf.count(p) || Inject(Op::kOpen)) return nullptr;
  return Wrap(base_.OpenForAppend(p));
}

std::unique_ptr<File> FaultyFileSystem::CreateForWrite(const std::string& p) {
  if (failAllCreates || failCreateOf.count(p) || Inject(Op::kCreate)) return nullptr;
  return Wrap(base_.CreateForWrite(p));
}

}  // namespace setup::test
