#include "faulty_file_system.h"

#include <algorithm>

namespace setup::test {

class FaultyFile final : public File {
 public:
  FaultyFile(std::unique_ptr<File> base, FaultyFileSystem& owner)
      : base_(std::move(base)), owner_(owner) {}

  std::int64_t Read(void* b, std::size_t n) override { return base_->Read(b, n); }
  bool Write(const void* b, std::size_t n) override {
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
    return !owner_.failFlush && base_->Flush();
  }
  std::int64_t Size() override { return base_->Size(); }
  bool Close() override {
    const bool ok = base_->Close();
    return ok && !owner_.failClose;
  }

 private:
  std::unique_ptr<File> base_;
  FaultyFileSystem& owner_;
};

std::unique_ptr<File> FaultyFileSystem::CreateForWrite(const std::string& p) {
  if (failAllCreates || failCreateOf.count(p)) return nullptr;
  auto file = base_.CreateForWrite(p);
  if (!file) return nullptr;
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

}  // namespace setup::test
