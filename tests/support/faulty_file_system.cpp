#include "faulty_file_system.h"

#include <algorithm>

namespace setup::test {

class FaultyFile final : public File {
 public:
  FaultyFile(std::unique_ptr<File> base, FaultyFileSystem& owner)
      : base_(std::move(base)), owner_(owner) {}

  std::int64_t Read(void* b, std::size_t n) override { return base_->Read(b, n); }
  bool Write(const void* b, std::size_t n) override {
    if (owner_.Inject(FaultyFileSystem::Op::kWrite)) {
      base_->Write(b, n / 2);
      return false;
    }
    if (owner_.failWritesAfterBytes >= 0) {
      const std::int64_t room =
          std::max<std::int64_t>(0, owner_.failWritesAfterBytes - owner_.bytesWritten);
      if (static_cast<std::int64_t>(n) > room) {
        // A full disk takes what fits and refuses the rest.
        base_->Write(b, static_cast<std::size_t>(room));
        owner_.bytesWritten += room;
        return false;
      }
    }
    owner_.bytesWritten += static_cast<std::int64_t>(n);
    return base_->Write(b, n);
  }
  bool Flush() override {
    ++owner_.flushes;
    if (owner_.Inject(FaultyFileSystem::Op::kFlush)) return false;
    return !owner_.failFlush && base_->Flush();
  }
  bool Seek(std::int64_t offset) override { return base_->Seek(offset); }
  std::int64_t Size() override { return base_->Size(); }
  bool Close() override {
    // Asked again after a close, the file is closed already: nothing is counted.
    if (closed_) return base_->Close();
    closed_ = true;
    const bool ok = base_->Close();
    return ok && !owner_.failClose && !owner_.Inject(FaultyFileSystem::Op::kClose);
  }

 private:
  std::unique_ptr<File> base_;
  FaultyFileSystem& owner_;
  bool closed_ = false;
};

const char* FaultyFileSystem::OpName(Op op) {
  static const char* const kNames[kOpKinds] = {"create", "write",  "flush",    "close",
                                               "rename", "delete", "make dir", "copy"};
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

std::unique_ptr<File> FaultyFileSystem::OpenForUpdate(const std::string& p) {
  if (failAllCreates || failCreateOf.count(p)) return nullptr;
  auto file = base_.OpenForUpdate(p);
  if (!file) return nullptr;
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

std::unique_ptr<File> FaultyFileSystem::CreateForWrite(const std::string& p) {
  if (failAllCreates || failCreateOf.count(p) || Inject(Op::kCreate)) return nullptr;
  auto file = base_.CreateForWrite(p);
  if (!file) return nullptr;
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

}  // namespace setup::test
