#include "packed/packed_file_system.h"

#include <algorithm>
#include <cstring>

#include "sys/text_case.h"

namespace setup {

namespace {

// A medium inside a program cannot be changed: its files are read-only, as on a disc.
constexpr std::uint32_t kPackedAttributes = attr::kReadOnly | attr::kArchive;

// One packed file, read from the program file; the first bytes of the Setup program come from
// memory, where the fields that signing changed are restored.
class SliceFile final : public File {
 public:
  SliceFile(std::unique_ptr<File> program, std::uint64_t offset, std::uint64_t size,
            const std::vector<std::uint8_t>* head)
      : program_(std::move(program)), offset_(offset), size_(size), head_(head) {}

  std::int64_t Read(void* buffer, std::size_t size) override {
    if (!program_) return -1;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t total = 0;
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, size_ - position_));
    if (head_ && position_ < head_->size()) {
      const std::size_t n = std::min<std::size_t>(size, head_->size() - position_);
      std::memcpy(out, head_->data() + position_, n);
      // The program file's own bytes there are passed over.
      if (!program_->Skip(n)) return -1;
      total += n;
      position_ += n;
    }
    if (total < size) {
      const std::int64_t got = program_->Read(out + total, size - total);
      if (got < 0) return -1;
      total += static_cast<std::size_t>(got);
      position_ += static_cast<std::uint64_t>(got);
    }
    return static_cast<std::int64_t>(total);
  }
  bool Skip(std::uint64_t count) override {
    if (!program_ || count > size_ - position_) return false;
    if (!program_->Skip(count)) return false;
    position_ += count;
    return true;
  }
  bool Seek(std::int64_t offset) override {
    if (!program_ || offset < 0 || static_cast<std::uint64_t>(offset) > size_) return false;
    if (!program_->Seek(static_cast<std::int64_t>(offset_) + offset)) return false;
    position_ = static_cast<std::uint64_t>(offset);
    return true;
  }
  bool Write(const void*, std::size_t) override { return false; }
  bool Flush() override { return false; }
  std::int64_t Size() override { return program_ ? static_cast<std::int64_t>(size_) : -1; }
  bool Close() override {
    const bool ok = !program_ || program_->Close();
    program_.reset();
    return ok;
  }

 private:
  std::unique_ptr<File> program_;
  std::uint64_t offset_;  // of the packed file in the program file
  std::uint64_t size_;
  std::uint64_t position_ = 0;
  const std::vector<std::uint8_t>* head_;
};

}  // namespace

PackedFileSystem::PackedFileSystem(FileSystem& base, PackedMedium medium,
                                   const std::string& sourceDir)
    : FileSystemWrapper(base), medium_(std::move(medium)) {
  for (const pack::Entry& e : medium_.index.entries) {
    slices_[UpperCp1252(sourceDir + e.name)] = {e.offset, e.size, false};
  }
  // The program itself under the name the installer copies, whatever name the download has.
  slices_[UpperCp1252(sourceDir + "Setup.exe")] = {0, medium_.index.stubSize, true};
}

const PackedFileSystem::Slice* PackedFileSystem::Find(const std::string& path) const {
  const auto it = slices_.find(UpperCp1252(path));
  return it == slices_.end() ? nullptr : &it->second;
}

bool PackedFileSystem::FileExists(const std::string& path) {
  return Find(path) || base().FileExists(path);
}

bool PackedFileSystem::DirectoryExists(const std::string& path) {
  return !Find(path) && base().DirectoryExists(path);
}

bool PackedFileSystem::MakeDirectory(const std::string& path) {
  return !Find(path) && base().MakeDirectory(path);
}

bool PackedFileSystem::RemoveDir(const std::string& path) {
  return !Find(path) && base().RemoveDir(path);
}

bool PackedFileSystem::RemoveFile(const std::string& path) {
  return !Find(path) && base().RemoveFile(path);
}

bool PackedFileSystem::CopyFileTo(const std::string& from, const std::string& to,
                                  bool failIfExists) {
  if (Find(to)) return false;
  if (!Find(from)) return base().CopyFileTo(from, to, failIfExists);
  if (failIfExists && (base().FileExists(to) || base().DirectoryExists(to))) return false;

  const std::unique_ptr<File> in = OpenForRead(from);
  if (!in) return false;
  const bool existed = base().FileExists(to);
  std::unique_ptr<File> out = base().CreateForWrite(to);
  if (!out) return false;
  std::vector<std::uint8_t> buffer(64 * 1024);
  bool ok = true;
  for (;;) {
    const std::int64_t got = in->Read(buffer.data(), buffer.size());
    if (got < 0) ok = false;
    if (got <= 0) break;
    if (!out->Write(buffer.data(), static_cast<std::size_t>(got))) {
      ok = false;
      break;
    }
  }
  ok = out->Close() && ok;
  out.reset();
  // A half-written file that this copy created is removed; one that was there before has been
  // emptied already, as a failed copy over it leaves it on Windows too.
  if (!ok && !existed) base().RemoveFile(to);
  if (ok) base().SetAttributes(to, kPackedAttributes);
  return ok;
}

bool PackedFileSystem::MoveFileTo(const std::string& from, const std::string& to,
                                  bool replaceExisting) {
  return !Find(from) && !Find(to) && base().MoveFileTo(from, to, replaceExisting);
}

std::uint32_t PackedFileSystem::GetAttributes(const std::string& path) {
  return Find(path) ? kPackedAttributes : base().GetAttributes(path);
}

bool PackedFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  return !Find(path) && base().SetAttributes(path, attributes);
}

std::unique_ptr<File> PackedFileSystem::OpenForRead(const std::string& path) {
  const Slice* slice = Find(path);
  if (!slice) return base().OpenForRead(path);
  std::unique_ptr<File> program = base().OpenForRead(medium_.programPath);
  if (!program || !program->Skip(slice->offset)) return nullptr;
  return std::make_unique<SliceFile>(std::move(program), slice->offset, slice->size,
                                     slice->stub ? &medium_.stubHead : nullptr);
}

std::unique_ptr<File> PackedFileSystem::OpenForUpdate(const std::string& path) {
  return Find(path) ? nullptr : base().OpenForUpdate(path);
}

std::unique_ptr<File> PackedFileSystem::CreateForWrite(const std::string& path) {
  return Find(path) ? nullptr : base().CreateForWrite(path);
}

// A packed file is read-only like a file on a CD: appending to it fails as writing does.
std::unique_ptr<File> PackedFileSystem::OpenForAppend(const std::string& path) {
  return Find(path) ? nullptr : base().OpenForAppend(path);
}

}  // namespace setup
