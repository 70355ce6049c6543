/*
 * SimFileSystem carries out the machine's file calls on host files, answering with the Windows
 * error codes. Each call first asks Refusal whether Windows would reject the normalised path for
 * its length or names, then Resolve turns it into a Resolved pair: the Windows path, redirected on
 * a 64-bit machine, and its host path. The checks then run in order: existence, protection
 * (MayChange), locks and the read-only attribute, and Fail records the chosen code in
 * machine_.lastError. Attributes are held by the machine, apart from the host files, so the calls
 * that create, remove, copy or move an entry update them too.
 */
#include "platform/sim/sim_file_system.h"

#include "platform/sim/windows_errors.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/sim/restart_operations.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/wow64_view.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace fs = std::filesystem;

namespace {

// A File over an owned POSIX descriptor; after Close sets fd_ to -1 every call fails, except Close
// itself, which then returns true, and the destructor closes whatever is still open.
class SimFile final : public File {
 public:
  explicit SimFile(int fd) : fd_(fd) {}
  ~SimFile() override { Close(); }

  // Returns the byte count, 0 at end of file, and -1 on errors other than an interrupted call,
  // which is retried.
  std::int64_t Read(void* buffer, std::size_t size) override {
    if (fd_ < 0) return -1;
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return n;
      if (errno != EINTR) return -1;
    }
  }
  // Loops because write may take fewer bytes than asked; a zero return counts as failure so the
  // loop cannot spin forever.
  bool Write(const void* buffer, std::size_t size) override {
    if (fd_ < 0) return false;
    const char* p = static_cast<const char*>(buffer);
    while (size > 0) {
      const ssize_t n = ::write(fd_, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }
  // Refuses to move past the end and puts the position back: at 10 of a 100-byte file, Skip(95)
  // fails and stays at 10, while Skip(90) lands at 100.
  bool Skip(std::uint64_t count) override {
    if (fd_ < 0) return false;
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (here < 0 || end < 0 || count > static_cast<std::uint64_t>(end - here)) {
      ::lseek(fd_, here, SEEK_SET);
      return false;
    }
    return ::lseek(fd_, here + static_cast<off_t>(count), SEEK_SET) >= 0;
  }
  // fsync, so the data reaches the disk and not only the host's cache.
  bool Flush() override { return fd_ >= 0 && ::fsync(fd_) == 0; }
  bool Seek(std::int64_t offset) override {
    return fd_ >= 0 && offset >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0;
  }
  // Measures by seeking to the end and back; the size is returned even when the seek back fails.
  std::int64_t Size() override {
    if (fd_ < 0) return -1;
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    ::lseek(fd_, here, SEEK_SET);
    return end;
  }
  bool Close() override {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

// Normalised paths have the form "C:\...", so exactly three characters is a drive root.
bool IsRoot(const std::string& windows) { return windows.size() == 3; }

// The lengths Windows allows a path without the "\\?\" prefix, terminator not counted: MAX_PATH
// (260) for a file, MAX_PATH - 12 for a directory (room for a backslash and an 8.3 name in it),
// MAX_PATH - 14 for the folder in which GetTempFileName makes a name.
constexpr std::size_t kLongestPath = 259;
constexpr std::size_t kLongestDirectory = 247;
constexpr std::size_t kLongestTempFolder = 246;
// NTFS and FAT hold names of at most 255 characters.
constexpr std::size_t kLongestName = 255;

// Characters that no file or folder name may hold on Windows. A colon after the drive would name
// a stream of NTFS, which the machine does not have; it is refused as on FAT.
bool IsForbiddenInName(char c) {
  // Backslash is absent because it separates names; the characters below 0x20 are the control
  // characters.
  return static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == '|' || c == '"' ||
         c == '*' || c == '?' || c == ':';
}

// What Windows answers for the normalised path `windows` before it looks at the disk: the
// path-not-found error 3 for a path longer than `longest` (CreateDirectory and GetTempFileName
// answer 206 instead, `tooLong`), which the conversion to the system's own form finds first;
// then 123 for a name the file system cannot hold; 0 when it may go on.
std::uint32_t RefusalOfName(const std::string& windows, std::size_t longest,
                            std::uint32_t tooLong) {
  // Length is judged first, so an over-long path that also holds a bad name gets `tooLong`.
  if (windows.size() > longest) return tooLong;
  std::size_t nameLength = 0;
  // Starting at index 3 skips "C:\" so the drive's colon is not refused; the count restarts after
  // each backslash, e.g. "C:\a:b" fails at the colon, index 4.
  for (std::size_t i = 3; i < windows.size(); ++i) {
    if (windows[i] == '\\') {
      nameLength = 0;
      continue;
    }
    if (IsForbiddenInName(windows[i]) || ++nameLength > kLongestName) return kInvalidName;
  }
  return 0;
}

}  // namespace

std::uint32_t SimFileSystem::Refusal(const std::string& path) const {
  // File calls use the whole-path limit and answer path-not-found for a path too long.
  return Refusal(path, kLongestPath, kPathNotFound);
}

std::uint32_t SimFileSystem::Refusal(const std::string& path, std::size_t longest,
                                     std::uint32_t tooLong) const {
  const std::string windows = machine_.paths().Normalize(path, machine_.currentDir);
  // A path Normalize cannot handle passes here; Resolve then rejects it.
  return windows.empty() ? 0 : RefusalOfName(windows, longest, tooLong);
}

bool SimFileSystem::Fail(std::uint32_t code) const {
  // Always returns false, so a caller can end with `return Fail(code)`.
  machine_.lastError = {code, ReasonText(code)};
  return false;
}

// Why writing or replacing a file at `r` is refused, for a caller that found it refused.
std::uint32_t SimFileSystem::RefusalOf(const Resolved& r) const {
  // A locked file answers the sharing violation, which a caller can take as a file in use; any
  // other refusal is access denied.
  return machine_.IsLocked(r.host) ? kSharingViolation : kAccessDenied;
}

// Nothing for an empty path, one Normalize rejects, one with a refused length or name, or one with
// no host location.
std::optional<SimFileSystem::Resolved> SimFileSystem::Resolve(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  std::string windows = machine_.paths().Normalize(path, machine_.currentDir);
  if (windows.empty() || RefusalOfName(windows, kLongestPath, kPathNotFound) != 0) {
    return std::nullopt;
  }
  if (machine_.description().windows64) {
    // Redirecting before ToHost makes both the host path and the returned Windows path the
    // redirected ones.
    windows = RedirectedPath(windows, machine_.description().windowsDir);
  }
  auto host = machine_.paths().ToHost(windows);
  if (!host) return std::nullopt;
  return Resolved{std::move(windows), std::move(*host)};
}

bool SimFileSystem::MayChange(const std::string& windows) const {
  // Protected paths change only when the machine allows writing protected places.
  return machine_.MayWriteProtected() || !machine_.IsProtected(windows);
}

bool SimFileSystem::MayReplaceFile(const Resolved& r) const {
  // The stored attributes are read with `false`, as for a file.
  return MayChange(r.windows) && !machine_.IsLocked(r.host) &&
         (machine_.StoredAttributes(r.host, false) & attr::kReadOnly) == 0;
}

bool SimFileSystem::FileExists(const std::string& path) {
  const auto r = Resolve(path);
  std::error_code ec;
  // Host errors land in `ec`, so any failure reads as "does not exist".
  return r && fs::is_regular_file(r->host, ec);
}

bool SimFileSystem::DirectoryExists(const std::string& path) {
  const auto r = Resolve(path);
  std::error_code ec;
  return r && fs::is_directory(r->host, ec);
}

bool SimFileSystem::MakeDirectory(const std::string& path) {
  // Directories have the shorter limit and answer the file-name-too-long code, as CreateDirectory
  // does.
  if (const auto why = Refusal(path, kLongestDirectory, kFilenameExcedRange)) return Fail(why);
  const auto r = Resolve(path);
  std::error_code ec;
  // A path that does not resolve and a drive root both answer access denied.
  if (!r || IsRoot(r->windows)) return Fail(kAccessDenied);
  if (fs::exists(r->host, ec)) return Fail(kAlreadyExists);
  if (!fs::is_directory(r->host.parent_path(), ec)) return Fail(kPathNotFound);
  if (!MayChange(r->windows) || !fs::create_directory(r->host, ec)) return Fail(kAccessDenied);
  // A new directory starts with no attributes held for its host path.
  machine_.ForgetAttributes(r->host);
  return true;
}

bool SimFileSystem::RemoveDir(const std::string& path) {
  // Only a refused name records an error here; the later refusals return false and leave lastError
  // as it was.
  if (const auto why = Refusal(path)) return Fail(why);
  const auto r = Resolve(path);
  std::error_code ec;
  if (!r || IsRoot(r->windows) || !fs::is_directory(r->host, ec) || !MayChange(r->windows)) {
    return false;
  }
  if (machine_.StoredAttributes(r->host, true) & attr::kReadOnly) return false;
  // A folder that is some process's current directory cannot be removed.
  const std::string current = UpperCp1252(machine_.currentDir);
  const std::string target = UpperCp1252(r->windows);
  if (current == target || current.rfind(target + "\\", 0) == 0) return false;
  // An error while looking counts as not empty.
  if (!fs::is_empty(r->host, ec) || ec) return false;
  if (!fs::remove(r->host, ec)) return false;
  machine_.ForgetAttributes(r->host);
  return true;
}

bool SimFileSystem::RemoveFile(const std::string& path) {
  if (const auto why = Refusal(path)) return Fail(why);
  const auto r = Resolve(path);
  std::error_code ec;
  // A directory is not a regular file, so it answers file-not-found.
  if (!r || !fs::is_regular_file(r->host, ec)) return Fail(kFileNotFound);
  if (!MayReplaceFile(*r)) return Fail(RefusalOf(*r));
  if (!fs::remove(r->host, ec)) return Fail(kAccessDenied);
  machine_.ForgetAttributes(r->host);
  return true;
}

bool SimFileSystem::CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
  // Both names are judged before either is resolved, so a refused destination fails even when the
  // source is missing.
  for (const std::string* path : {&from, &to}) {
    if (const auto why = Refusal(*path)) return Fail(why);
  }
  const auto src = Resolve(from);
  const auto dst = Resolve(to);
  std::error_code ec;
  if (!src || !dst || !fs::is_regular_file(src->host, ec)) return Fail(kFileNotFound);
  if (!fs::is_directory(dst->host.parent_path(), ec)) return Fail(kPathNotFound);
  if (!MayChange(dst->windows)) return Fail(kAccessDenied);
  // An existing destination is replaced only when allowed, a file, unprotected, unlocked and not
  // read-only.
  if (fs::exists(dst->host, ec)) {
    if (failIfExists) return Fail(kAlreadyExists);
    if (!fs::is_regular_file(dst->host, ec)) return Fail(kAccessDenied);
    if (!MayReplaceFile(*dst)) return Fail(RefusalOf(*dst));
  }
  // Windows refuses to copy a file onto itself.
  if (src->host == dst->host) return Fail(kSharingViolation);
  if (!fs::copy_file(src->host, dst->host, fs::copy_options::overwrite_existing, ec)) {
    return Fail(kAccessDenied);
  }
  // A copy carries the attributes of its source, read-only included.
  machine_.StoreAttributes(dst->host, machine_.StoredAttributes(src->host, false));
  return true;
}

bool SimFileSystem::MoveFileTo(const std::string& from, const std::string& to,
                               bool replaceExisting) {
  for (const std::string* path : {&from, &to}) {
    if (const auto why = Refusal(*path)) return Fail(why);
  }
  const auto src = Resolve(from);
  const auto dst = Resolve(to);
  std::error_code ec;
  // Directories move too; only existence is asked, but a drive root cannot be moved.
  if (!src || !dst || !fs::exists(src->host, ec) || IsRoot(src->windows)) {
    return Fail(kFileNotFound);
  }
  if (!MayChange(src->windows) || !MayChange(dst->windows)) return Fail(kAccessDenied);
  if (!fs::is_directory(dst->host.parent_path(), ec)) return Fail(kPathNotFound);
  // When the destination is the source entry itself, the existing-destination checks are skipped
  // and the rename goes ahead.
  const bool sameEntry = fs::exists(dst->host, ec) && fs::equivalent(src->host, dst->host, ec);
  if (fs::exists(dst->host, ec) && !sameEntry) {
    if (!replaceExisting) return Fail(kAlreadyExists);
    if (fs::is_directory(dst->host, ec) || fs::is_directory(src->host, ec)) {
      return Fail(kAccessDenied);
    }
    // The reason matters to the caller: a file in use is one a restart can replace.
    if (!MayReplaceFile(*dst)) return Fail(RefusalOf(*dst));
  }
  // A host rename replaces an existing destination file in one step.
  fs::rename(src->host, dst->host, ec);
  if (ec) return Fail(kAccessDenied);
  // The source's stored attributes move with it.
  machine_.MoveAttributes(src->host, dst->host);
  return true;
}

// A refused name records an error; a missing entry returns kInvalid without one.
std::uint32_t SimFileSystem::GetAttributes(const std::string& path) {
  if (const auto why = Refusal(path)) {
    Fail(why);
    return attr::kInvalid;
  }
  const auto r = Resolve(path);
  std::error_code ec;
  if (!r || !fs::exists(r->host, ec)) return attr::kInvalid;
  return machine_.StoredAttributes(r->host, fs::is_directory(r->host, ec));
}

bool SimFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  if (const auto why = Refusal(path)) return Fail(why);
  const auto r = Resolve(path);
  std::error_code ec;
  if (!r || !fs::exists(r->host, ec) || !MayChange(r->windows)) return false;
  // Only read-only, hidden, system and archive are kept; other bits, such as the directory bit,
  // are dropped.
  machine_.StoreAttributes(
      r->host, attributes & (attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kArchive));
  return true;
}

std::vector<DirEntry> SimFileSystem::FindEntries(const std::string& pattern) {
  std::vector<DirEntry> entries;
  // The last backslash, slash or colon splits folder from mask: "C:*.txt" gives "C:" and "*.txt";
  // a bare mask lists the current directory.
  const std::size_t cut = pattern.find_last_of("\\/:");
  const std::string dirPart = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  const std::string mask = pattern.substr(cut == std::string::npos ? 0 : cut + 1);
  // A pattern ending in a separator, such as "C:\dir\", matches nothing.
  if (mask.empty()) return entries;
  if (const auto why = Refusal(dirPart.empty() ? machine_.currentDir : dirPart)) {
    Fail(why);
    return entries;
  }
  const auto dir = Resolve(dirPart.empty() ? machine_.currentDir : dirPart);
  std::error_code ec;
  if (!dir || !fs::is_directory(dir->host, ec)) return entries;
  for (const auto& entry : fs::directory_iterator(dir->host, ec)) {
    const std::string hostName = entry.path().filename().string();
    std::string name = Utf8ToCp1252(hostName);
    // A name that CP1252 cannot write is listed by its short name, as the Windows backend lists
    // it; without one it shows question marks there too, and names nothing.
    if (!FitsCp1252(hostName)) {
      // `dir->windows` is the resolved, possibly redirected, folder, which must be the form in
      // which the short-name table keys that folder.
      if (std::string shortName = machine_.shortNames().ShortName(dir->windows, hostName);
          !shortName.empty()) {
        name = std::move(shortName);
      }
    }
    if (!MatchesWildcard(name, mask)) continue;
    const bool folder = entry.is_directory(ec);
    // `ec` carries the last host error, so a size that could not be read is given as 0.
    const std::uint64_t size = folder ? 0 : entry.file_size(ec);
    entries.push_back({name, machine_.StoredAttributes(entry.path(), folder), ec ? 0 : size});
  }
  // NTFS lists a folder sorted by the upper-case form of the names.
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    return UpperCp1252(a.name) < UpperCp1252(b.name);
  });
  if (!IsRoot(dir->windows)) {
    // Each is inserted at the front, ".." first, so the list begins ".", "..", then the sorted
    // names.
    for (const char* dots : {"..", "."}) {
      if (MatchesWildcard(dots, mask)) {
        entries.insert(entries.begin(),
                       {dots, attr::kDirectory | machine_.StoredAttributes(dir->host, true), 0});
      }
    }
  }
  return entries;
}

std::unique_ptr<File> SimFileSystem::OpenForRead(const std::string& path) {
  if (const auto why = Refusal(path)) {
    Fail(why);
    return nullptr;
  }
  const auto r = Resolve(path);
  std::error_code ec;
  if (!r || !fs::is_regular_file(r->host, ec)) {
    Fail(kFileNotFound);
    return nullptr;
  }
  // O_CLOEXEC keeps the descriptor out of host child processes.
  const int fd = ::open(r->host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(kAccessDenied);
    return nullptr;
  }
  return std::make_unique<SimFile>(fd);
}

std::unique_ptr<File> SimFileSystem::OpenForUpdate(const std::string& path) {
  if (const auto why = Refusal(path)) {
    Fail(why);
    return nullptr;
  }
  const auto r = Resolve(path);
  std::error_code ec;
  // Failures after the name check record no error; the file opens write-only at its start, without
  // truncation.
  if (!r || !fs::is_regular_file(r->host, ec) || !MayReplaceFile(*r)) return nullptr;
  const int fd = ::open(r->host.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<SimFile>(fd);
}

std::unique_ptr<File> SimFileSystem::CreateForWrite(const std::string& path) {
  // An existing file is cut to zero length.
  return OpenWriting(path, O_TRUNC);
}

std::unique_ptr<File> SimFileSystem::OpenForAppend(const std::string& path) {
  // Every write goes to the end.
  return OpenWriting(path, O_APPEND);
}

// Check order: missing parent or root gives path-not-found, a directory gives access denied, then
// a locked or read-only file, then protection.
std::unique_ptr<File> SimFileSystem::OpenWriting(const std::string& path, int mode) {
  if (const auto why = Refusal(path)) {
    Fail(why);
    return nullptr;
  }
  const auto r = Resolve(path);
  std::error_code ec;
  if (!r || IsRoot(r->windows) || !fs::is_directory(r->host.parent_path(), ec)) {
    Fail(kPathNotFound);
    return nullptr;
  }
  const bool existed = fs::exists(r->host, ec);
  if (existed && fs::is_directory(r->host, ec)) {
    Fail(kAccessDenied);
    return nullptr;
  }
  if (existed && !MayReplaceFile(*r)) {
    Fail(RefusalOf(*r));
    return nullptr;
  }
  if (!MayChange(r->windows)) {
    Fail(kAccessDenied);
    return nullptr;
  }
  const int fd = ::open(r->host.c_str(), O_WRONLY | O_CREAT | mode | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail(kAccessDenied);
    return nullptr;
  }
  // A file that existed keeps its stored attributes; only a new one starts without any.
  if (!existed) machine_.ForgetAttributes(r->host);
  return std::make_unique<SimFile>(fd);
}

std::string SimFileSystem::TempDirectory() {
  // HandOver gives a folder name CP1252 cannot write by its short name; empty when the path cannot
  // be handed over.
  const auto dir = machine_.HandOver(machine_.description().tempDir);
  return dir ? AddBackslash(*dir) : std::string();
}

std::string SimFileSystem::CreateUniqueTempFile(const std::string& dir, const std::string& prefix) {
  if (const auto why = Refusal(dir, kLongestTempFolder, kFilenameExcedRange)) {
    Fail(why);
    return {};
  }
  const auto folder = Resolve(dir);
  std::error_code ec;
  if (!folder || !fs::is_directory(folder->host, ec) || !MayChange(folder->windows)) return {};
  // Only the first three characters of the prefix are used.
  const std::string head = prefix.substr(0, 3);
  // Like Windows: start from the clock's low word and count up to the first free name.
  const unsigned start = machine_.tick & 0xFFFF;
  for (unsigned i = 0; i < 0x10000; ++i) {
    // The low 16 bits of the tick pick the start and wrap at 0xFFFF, with 0 replaced by 1: tick
    // 0x12345 and prefix "setup" try "set2345.tmp" first.
    const unsigned n = ((start + i) & 0xFFFF) == 0 ? 1 : ((start + i) & 0xFFFF);
    char number[8];
    std::snprintf(number, sizeof number, "%X", n);
    const std::string name = head + number + ".tmp";
    const auto r = Resolve(AddBackslash(dir) + name);
    if (!r) return {};
    // O_EXCL claims the name in one step; a taken name moves on to the next number, while any
    // other error gives up.
    const int fd = ::open(r->host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      machine_.ForgetAttributes(r->host);
      // The name is joined to `dir` as given, not to its resolved form.
      return AddBackslash(dir) + name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

std::string SimFileSystem::WindowsDirectory() { return machine_.description().windowsDir; }

std::string SimFileSystem::FullPath(const std::string& path) {
  // Normalises only; the path need not exist.
  return machine_.paths().Normalize(path, machine_.currentDir);
}

bool SimFileSystem::SetCurrentDir(const std::string& path) {
  if (const auto why = Refusal(path)) return Fail(why);
  const auto r = Resolve(path);
  std::error_code ec;
  if (!r || !fs::is_directory(r->host, ec)) return false;
  // The normalised, possibly redirected, form becomes the current directory.
  machine_.currentDir = r->windows;
  return true;
}

bool SimFileSystem::MoveAtRestart(const std::string& from, const std::string& to) {
  for (const std::string* path : {&from, &to}) {
    // An empty destination is allowed and is recorded as an empty target.
    if (path->empty()) continue;
    if (const auto why = Refusal(*path)) return Fail(why);
  }
  const auto src = Resolve(from);
  const auto dst = to.empty() ? std::nullopt : Resolve(to);
  if (!src || (!to.empty() && !dst)) return Fail(kInvalidParameter);
  // The list lies under HKEY_LOCAL_MACHINE on Windows, which only an administrator may write.
  if (!machine_.MayWriteProtected()) return Fail(kAccessDenied);
  try {
    // A failure to write the list surfaces as an exception and answers access denied.
    AddRestartOperation(machine_.dir(), {src->windows, dst ? dst->windows : std::string()});
  } catch (const std::exception&) {
    return Fail(kAccessDenied);
  }
  return true;
}

}  // namespace setup::sim
