#include "memory_file_system.h"

#include <algorithm>
#include <cstring>

namespace setup::fuzz {

// Not instrumented for coverage: the order of the harness's own maps tells the fuzzer nothing
// about the program.
__attribute__((no_sanitize("coverage"))) bool NoCaseLess::operator()(const std::string& a,
                                                                     const std::string& b) const {
  const auto upper = [](char c) {
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
  };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = upper(a[i]);
    const unsigned char y = upper(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

namespace {

// Reads from a copy of the bytes; writes straight into the file system's map entry, at the
// current position.
class MemoryFile final : public File {
 public:
  MemoryFile(std::string data) : data_(std::move(data)) {}
  MemoryFile(std::string* target, std::uint64_t* written) : target_(target), written_(written) {}

  std::int64_t Read(void* buffer, std::size_t size) override {
    const std::string& bytes = target_ ? *target_ : data_;
    if (position_ >= bytes.size()) return 0;
    const std::size_t n = std::min(size, bytes.size() - position_);
    std::memcpy(buffer, bytes.data() + position_, n);
    position_ += n;
    return static_cast<std::int64_t>(n);
  }
  bool Write(const void* buffer, std::size_t size) override {
    if (!target_) return false;
    if (target_->size() < position_ + size) target_->resize(position_ + size);
    std::memcpy(target_->data() + position_, buffer, size);
    position_ += size;
    *written_ += size;
    return true;
  }
  bool Flush() override { return true; }
  bool Seek(std::int64_t offset) override {
    if (offset < 0) return false;
    position_ = static_cast<std::size_t>(offset);
    return true;
  }
  std::int64_t Size() override {
    return static_cast<std::int64_t>(target_ ? target_->size() : data_.size());
  }
  bool Close() override { return true; }

 private:
  std::string data_;
  std::size_t position_ = 0;
  std::string* target_ = nullptr;
  std::uint64_t* written_ = nullptr;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

const std::string& PathOf(const std::string& path) { return path; }
const std::string& PathOf(const std::pair<const std::string, std::string>& file) {
  return file.first;
}

bool StartsWithAsciiNoCase(const std::string& path, const std::string& start) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  if (path.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (upper(path[i]) != upper(start[i])) return false;
  }
  return true;
}

// Calls `visit` with the own name of each path of `paths` that lies directly in `folder`.
//
// The installation's size count lists every folder that holds a logged file and each folder
// above it up to the drive's root, so a listing must cost what the folder holds, not all that
// lies below it: the paths below a folder sit together in the containers' order, and each
// subfolder's paths are stepped over at once. The containers fold ASCII letters only,
// while the program matches names with every Windows-1252 letter folded: the range starts at the
// folder's ASCII beginning, within which spellings of it that differ in such a letter lie apart.
template <typename Paths, typename Visit>
void ForEachInFolder(const Paths& paths, const std::string& folder, Visit visit) {
  // A pattern without a folder would be looked up in a current folder, which this machine has
  // not; the program always names the folder.
  if (folder.empty()) return;
  const std::string prefix = folder + "\\";
  const auto nonAscii = std::find_if(prefix.begin(), prefix.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  const std::string start(prefix.begin(), nonAscii);
  for (auto it = paths.lower_bound(start); it != paths.end();) {
    const std::string& path = PathOf(*it);
    if (!StartsWithAsciiNoCase(path, start)) break;
    if (path.size() < prefix.size() ||
        !SameTextNoCase(std::string_view(path).substr(0, prefix.size()), prefix)) {
      ++it;
      continue;
    }
    const std::size_t slash = path.find('\\', prefix.size());
    if (slash == std::string::npos) {
      visit(path.substr(prefix.size()));
      ++it;
    } else {
      // Everything from "<subfolder>\" up to "<subfolder>]" lies in that subfolder.
      it = paths.lower_bound(path.substr(0, slash) + ']');
    }
  }
}

}  // namespace

bool MemoryFileSystem::FolderOfExists(const std::string& path) const {
  return folders.count(FolderOf(path)) > 0;
}

bool MemoryFileSystem::FileExists(const std::string& path) { return files.count(path) > 0; }

bool MemoryFileSystem::DirectoryExists(const std::string& path) {
  std::string p = path;
  if (!p.empty() && p.back() == '\\') p.pop_back();
  return folders.count(p) > 0;
}

bool MemoryFileSystem::MakeDirectory(const std::string& path) {
  if (files.count(path) || !FolderOfExists(path)) return false;
  return folders.insert(path).second;
}

bool MemoryFileSystem::RemoveDir(const std::string& path) { return folders.erase(path) > 0; }

bool MemoryFileSystem::RemoveFile(const std::string& path) { return files.erase(path) > 0; }

bool MemoryFileSystem::CopyFileTo(const std::string& from, const std::string& to,
                                  bool failIfExists) {
  const auto it = files.find(from);
  if (it == files.end() || !FolderOfExists(to) || folders.count(to)) return false;
  if (failIfExists && files.count(to)) return false;
  files[to] = it->second;
  return true;
}

bool MemoryFileSystem::MoveFileTo(const std::string& from, const std::string& to,
                                  bool replaceExisting) {
  if (!CopyFileTo(from, to, !replaceExisting)) return false;
  if (from != to) files.erase(from);
  return true;
}

std::uint32_t MemoryFileSystem::GetAttributes(const std::string& path) {
  if (files.count(path)) return attr::kArchive;
  if (DirectoryExists(path)) return attr::kDirectory;
  return attr::kInvalid;
}

bool MemoryFileSystem::SetAttributes(const std::string& path, std::uint32_t) {
  return files.count(path) > 0;
}

std::vector<DirEntry> MemoryFileSystem::FindEntries(const std::string& pattern) {
  // Enough for the program's own listings: "*.*" or "*" for everything, else one exact name.
  const std::string folder = FolderOf(pattern);
  const std::string name = pattern.substr(folder.size() + (folder.size() < pattern.size()));
  const bool all = name == "*.*" || name == "*";
  std::vector<DirEntry> entries;
  const auto add = [&](const std::string& own, std::uint32_t attributes, std::uint64_t size) {
    if (all || SameTextNoCase(own, name)) entries.push_back({own, attributes, size});
  };
  ForEachInFolder(files, folder, [&](const std::string& own) {
    const auto file = files.find(folder + "\\" + own);
    add(own, attr::kArchive, file == files.end() ? 0 : file->second.size());
  });
  ForEachInFolder(folders, folder, [&](const std::string& own) { add(own, attr::kDirectory, 0); });
  return entries;
}

std::unique_ptr<File> MemoryFileSystem::OpenForRead(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return nullptr;
  return std::make_unique<MemoryFile>(it->second);
}

std::unique_ptr<File> MemoryFileSystem::OpenForUpdate(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return nullptr;
  return std::make_unique<MemoryFile>(&it->second, &bytesWritten);
}

std::unique_ptr<File> MemoryFileSystem::CreateForWrite(const std::string& path) {
  if (!FolderOfExists(path) || folders.count(path)) return nullptr;
  std::string& target = files[path];
  target.clear();
  return std::make_unique<MemoryFile>(&target, &bytesWritten);
}

std::unique_ptr<File> MemoryFileSystem::OpenForAppend(const std::string& path) {
  if (!FolderOfExists(path) || folders.count(path)) return nullptr;
  // Writes append to the stored bytes, which stay as they were.
  return std::make_unique<MemoryFile>(&files[path], &bytesWritten);
}

std::string MemoryFileSystem::CreateUniqueTempFile(const std::string& dir,
                                                   const std::string& prefix) {
  std::string folder = dir;
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (!folders.count(folder)) return "";
  for (;; ++nextTemp_) {
    const std::string path = folder + "\\" + prefix + std::to_string(nextTemp_) + ".tmp";
    if (!files.count(path)) {
      files[path];
      return path;
    }
  }
}

}  // namespace setup::fuzz
