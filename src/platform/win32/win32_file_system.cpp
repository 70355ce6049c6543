#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

namespace {

// GetTempFileName's limit for the folder: the name it adds ("\\$XXXX.TMP") must still fit in
// MAX_PATH.
constexpr std::size_t kLongestTempFolder = MAX_PATH - 14;

// An open file handle; the handle is closed at the latest when the object goes.
class Win32File final : public File {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}
  ~Win32File() override { Close(); }

  std::int64_t Read(void* buffer, std::size_t size) override {
    if (handle_ == INVALID_HANDLE_VALUE) return -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t total = 0;
    // ReadFile takes a 32-bit count; a larger request is read in pieces.
    while (total < size) {
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - total, 1u << 30));
      DWORD got = 0;
      if (!ReadFile(handle_, out + total, want, &got, nullptr)) return -1;
      if (got == 0) break;
      total += got;
    }
    return static_cast<std::int64_t>(total);
  }

  bool Skip(std::uint64_t count) override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    const std::int64_t size = Size();
    LARGE_INTEGER zero{};
    LARGE_INTEGER here{};
    if (size < 0 || !SetFilePointerEx(handle_, zero, &here, FILE_CURRENT)) return false;
    if (count > static_cast<std::uint64_t>(size - here.QuadPart)) return false;
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(count);
    return SetFilePointerEx(handle_, distance, nullptr, FILE_CURRENT) != 0;
  }

  bool Write(const void* buffer, std::size_t size) override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    const auto* in = static_cast<const char*>(buffer);
    std::size_t total = 0;
    while (total < size) {
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - total, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(handle_, in + total, want, &written, nullptr) || written == 0) return false;
      total += written;
    }
    return true;
  }

  bool Flush() override {
    return handle_ != INVALID_HANDLE_VALUE && FlushFileBuffers(handle_) != 0;
  }

  bool Seek(std::int64_t offset) override {
    if (handle_ == INVALID_HANDLE_VALUE || offset < 0) return false;
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN) != 0;
  }

  std::int64_t Size() override {
    if (handle_ == INVALID_HANDLE_VALUE) return -1;
    DWORD high = 0;
    const DWORD low = GetFileSize(handle_, &high);
    // 0xFFFFFFFF is also a valid low part; only the error code tells the two apart.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return -1;
    return (static_cast<std::int64_t>(high) << 32) | low;
  }

  bool Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

std::unique_ptr<File> OpenFile(const std::string& path, DWORD access, DWORD share,
                               DWORD disposition) {
  const auto name = WideName(path);
  if (!name) return nullptr;
  const HANDLE handle = CreateFileW(name->c_str(), access, share, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32File>(handle);
}

// Asks a Windows function that fills a wide buffer and returns the length it needs when the
// buffer is too small (GetWindowsDirectoryW, GetTempPathW, GetFullPathNameW). Empty on failure.
template <typename Query>
std::wstring GrowingQuery(Query query) {
  std::wstring buffer(MAX_PATH + 1, L'\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    const DWORD length = query(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.assign(length + 1, L'\0');
  }
  return {};
}

// Runs `call` with the UTF-16 form of `path`; `failure` when the path cannot reach Windows
// intact (it holds a NUL).
template <typename Call, typename Result>
Result WithPath(const std::string& path, Result failure, Call call) {
  const auto name = WideName(path);
  return name ? call(name->c_str()) : failure;
}

// The name of a found entry as the core can use it again. A name with characters that CP1252
// lacks would come back with '?' in their place and name nothing; its short 8.3 name (plain
// ASCII) still reaches the file, so the uninstaller can delete it.
std::string UsableName(const WIN32_FIND_DATAW& data) {
  if (!FitsCp1252(data.cFileName) && data.cAlternateFileName[0] != L'\0') {
    return NarrowZ(data.cAlternateFileName);
  }
  return NarrowZ(data.cFileName);
}

}  // namespace

bool Win32FileSystem::FileExists(const std::string& path) {
  const DWORD attributes = GetAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::DirectoryExists(const std::string& path) {
  const DWORD attributes = GetAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32FileSystem::MakeDirectory(const std::string& path) {
  return WithPath(path, false,
                  [](const wchar_t* name) { return CreateDirectoryW(name, nullptr) != 0; });
}

bool Win32FileSystem::RemoveDir(const std::string& path) {
  return WithPath(path, false, [](const wchar_t* name) { return RemoveDirectoryW(name) != 0; });
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
  return WithPath(path, false, [](const wchar_t* name) { return DeleteFileW(name) != 0; });
}

bool Win32FileSystem::CopyFileTo(const std::string& from, const std::string& to,
                                 bool failIfExists) {
  const auto source = WideName(from);
  const auto target = WideName(to);
  if (!source || !target) return false;
  return CopyFileW(source->c_str(), target->c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool Win32FileSystem::MoveFileTo(const std::string& from, const std::string& to,
                                 bool replaceExisting) {
  const auto source = WideName(from);
  const auto target = WideName(to);
  if (!source || !target) return false;
  // Copying across drives is allowed, as a plain MoveFile allows it.
  DWORD flags = MOVEFILE_COPY_ALLOWED;
  if (replaceExisting) flags |= MOVEFILE_REPLACE_EXISTING;
  return MoveFileExW(source->c_str(), target->c_str(), flags) != 0;
}

std::uint32_t Win32FileSystem::GetAttributes(const std::string& path) {
  return WithPath(path, static_cast<DWORD>(INVALID_FILE_ATTRIBUTES),
                  [](const wchar_t* name) { return GetFileAttributesW(name); });
}

bool Win32FileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  return WithPath(path, false, [attributes](const wchar_t* name) {
    return SetFileAttributesW(name, attributes) != 0;
  });
}

std::vector<DirEntry> Win32FileSystem::FindEntries(const std::string& pattern) {
  std::vector<DirEntry> entries;
  const auto wide = WideName(pattern);
  if (!wide) return entries;
  WIN32_FIND_DATAW data;
  const HANDLE search = FindFirstFileW(wide->c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    entries.push_back({UsableName(data), data.dwFileAttributes,
                       (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return entries;
}

std::unique_ptr<File> Win32FileSystem::OpenForRead(const std::string& path) {
  return OpenFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

std::unique_ptr<File> Win32FileSystem::OpenForUpdate(const std::string& path) {
  // OPEN_EXISTING with write access refuses a read-only file, as the contract asks.
  return OpenFile(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
}

std::unique_ptr<File> Win32FileSystem::CreateForWrite(const std::string& path) {
  // CREATE_ALWAYS refuses a read-only file, as the contract asks.
  return OpenFile(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
}

std::unique_ptr<File> Win32FileSystem::OpenForAppend(const std::string& path) {
  // Append access alone makes every write land at the current end, also when another program
  // appends to the same file meanwhile.
  return OpenFile(path, FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  OPEN_ALWAYS);
}

std::string Win32FileSystem::TempDirectory() {
  std::string dir = HandOverPath(
      GrowingQuery([](DWORD size, wchar_t* buffer) { return GetTempPathW(size, buffer); }),
      notices_);
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  return dir;
}

namespace {

// `dir` without its closing backslashes (the calls add one only where it is missing). A
// temporary file's name must still fit after it within MAX_PATH: some implementations copy a
// longer folder into their buffer unchecked (a page fault under Wine). Such a folder gives
// nothing, with ERROR_FILENAME_EXCED_RANGE set, as Windows refuses a path too long.
std::optional<std::wstring> TempFolder(const std::wstring& dir) {
  std::size_t length = dir.size();
  while (length > 0 && (dir[length - 1] == L'\\' || dir[length - 1] == L'/')) --length;
  if (length > kLongestTempFolder) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return std::nullopt;
  }
  return dir.substr(0, length);
}

// Tries the names "<prefix><hex number>.tmp" in `folder` as GetTempFileName gives them (at
// most three letters of the prefix, a number of four hex digits), from the number `next` on,
// until `create` makes the file under one. `create` returns true when it made the file, and
// false when it failed, leaving ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS as the last error
// when the name was taken. The name made, or empty when none could be.
template <class Create>
std::wstring CreateUnderFreeName(const std::wstring& folder, const std::wstring& prefix,
                                 std::uint32_t& next, Create create) {
  const std::wstring start = folder + L'\\' + prefix.substr(0, 3);
  // Numbers from a start of the clock's, so that two runs seldom try the same names.
  if (next == 0) next = GetTickCount();
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    const std::uint32_t number = next++ & 0xFFFF;
    if (number == 0) continue;
    wchar_t hex[8];
    wsprintfW(hex, L"%x", number);
    std::wstring name = start + hex + L".tmp";
    if (create(name)) return name;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

}  // namespace

std::string Win32FileSystem::CreateUniqueTempFile(const std::string& dir,
                                                  const std::string& prefix) {
  const auto wideDir = WideName(dir);
  const auto widePrefix = WideName(prefix);
  if (!wideDir || !widePrefix) return {};
  if (!TempFolder(*wideDir)) return {};
  wchar_t name[MAX_PATH + 1] = {};
  if (GetTempFileNameW(wideDir->c_str(), widePrefix->c_str(), 0, name) == 0) return {};
  // A directory whose name CP1252 cannot hold gives a path the core could not use again; the
  // file would stay behind unnoticed.
  if (!FitsCp1252(name)) {
    DeleteFileW(name);
    return {};
  }
  return NarrowZ(name);
}

std::string Win32FileSystem::CopyToNewTempFile(const std::string& from, const std::string& dir,
                                               const std::string& prefix) {
  const auto source = WideName(from);
  const auto wideDir = WideName(dir);
  const auto widePrefix = WideName(prefix);
  if (!source || !wideDir || !widePrefix) return {};
  const std::optional<std::wstring> folder = TempFolder(*wideDir);
  if (!folder) return {};
  // The copy creates the new file itself and refuses a name that is taken, so a free name is
  // found by trying. Asking for a free name first (GetTempFileName) would create an empty file
  // that the copy then opens, checks and empties again: under Wine three more round trips to
  // the server for every installed file.
  const std::wstring made =
      CreateUnderFreeName(*folder, *widePrefix, nextTemp_, [&](const std::wstring& name) {
        if (CopyFileW(source->c_str(), name.c_str(), TRUE)) return true;
        const DWORD error = GetLastError();
        // The name was free, so whatever a failed copy left there is its own.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
          DeleteFileW(name.c_str());
          SetLastError(error);
        }
        return false;
      });
  return made.empty() ? std::string() : Narrow(made);
}

namespace {

// What moves a file through a handle of its own. ntdll is in every process from its start, on
// every Windows version supported, but an import of it would tie the program to a DLL that no
// program is meant to import; its functions are looked up once.
struct RenameInformation {  // FILE_RENAME_INFORMATION
  BOOLEAN replaceIfExists;
  HANDLE rootDirectory;
  ULONG fileNameLength;
  WCHAR fileName[1];
};
struct BasicInformation {  // FILE_BASIC_INFORMATION
  LARGE_INTEGER creationTime;
  LARGE_INTEGER lastAccessTime;
  LARGE_INTEGER lastWriteTime;
  LARGE_INTEGER changeTime;
  ULONG fileAttributes;
};
struct IoStatus {  // IO_STATUS_BLOCK
  union {
    LONG status;
    void* pointer;
  };
  ULONG_PTR information;
};
struct CountedText {  // UNICODE_STRING
  USHORT length;
  USHORT maximumLength;
  PWSTR buffer;
};
constexpr ULONG kFileBasicInformation = 4;
constexpr ULONG kFileRenameInformation = 10;

struct NtFileCalls {
  using QueryFn = LONG(WINAPI*)(HANDLE, IoStatus*, void*, ULONG, ULONG);
  using SetFn = LONG(WINAPI*)(HANDLE, IoStatus*, void*, ULONG, ULONG);
  using NtPathFn = BOOLEAN(WINAPI*)(PCWSTR, CountedText*, PCWSTR*, void*);
  using FreeTextFn = void(WINAPI*)(CountedText*);
  using ErrorFn = ULONG(WINAPI*)(LONG);
  QueryFn query = nullptr;
  SetFn set = nullptr;
  NtPathFn ntPath = nullptr;
  FreeTextFn freeText = nullptr;
  ErrorFn error = nullptr;

  bool Complete() const { return query && set && ntPath && freeText && error; }
};

template <class Fn>
void LookUp(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const NtFileCalls& NtFile() {
  static const NtFileCalls calls = [] {
    NtFileCalls found;
    if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
      LookUp(ntdll, "NtQueryInformationFile", found.query);
      LookUp(ntdll, "NtSetInformationFile", found.set);
      LookUp(ntdll, "RtlDosPathNameToNtPathName_U", found.ntPath);
      LookUp(ntdll, "RtlFreeUnicodeString", found.freeText);
      LookUp(ntdll, "RtlNtStatusToDosError", found.error);
    }
    return found;
  }();
  return calls;
}

// Closes a handle when it goes, unless it was closed before.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now; false when closing failed (for a written file: what was written may be lost).
  bool Close() {
    const bool ok = !Valid() || CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

// Copies what is left of `source` to `target` through `buffer`.
bool CopyContents(HANDLE source, HANDLE target, std::vector<char>& buffer) {
  constexpr DWORD kChunk = 64 * 1024;
  if (buffer.size() < kChunk) buffer.resize(kChunk);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, buffer.data(), kChunk, &got, nullptr)) return false;
    if (got == 0) return true;
    DWORD put = 0;
    if (!WriteFile(target, buffer.data(), got, &put, nullptr) || put != got) return false;
  }
}

// Renames the open file `file` (opened with DELETE access) to `to`, replacing a file there.
// False with the last error set as MoveFileEx sets it.
bool RenameOpenFile(const NtFileCalls& nt, HANDLE file, const std::wstring& to) {
  CountedText ntName{};
  if (!nt.ntPath(to.c_str(), &ntName, nullptr, nullptr)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  std::vector<char> data(offsetof(RenameInformation, fileName) + ntName.length);
  auto* rename = reinterpret_cast<RenameInformation*>(data.data());
  rename->replaceIfExists = TRUE;
  rename->rootDirectory = nullptr;
  rename->fileNameLength = ntName.length;
  std::memcpy(rename->fileName, ntName.buffer, ntName.length);
  nt.freeText(&ntName);
  IoStatus io{};
  const LONG status =
      nt.set(file, &io, data.data(), static_cast<ULONG>(data.size()), kFileRenameInformation);
  if (status < 0) {
    SetLastError(nt.error(status));
    return false;
  }
  return true;
}

}  // namespace

bool Win32FileSystem::CopyIntoPlace(const std::string& from, const std::string& to,
                                    const std::string& dir, const std::string& prefix) {
  // CopyToNewTempFile, a look at the attributes and MoveFileEx did this with three openings
  // of the copy; under Wine each opening, query and close is a round trip to the server. Here
  // the copy is written through the handle that created it and renamed through it as well:
  // as many round trips as a plain CopyFile. The rename refuses what MoveFileEx refuses: a
  // folder, a file held open by a program, and (on Windows; Wine replaces it) a read-only file.
  const NtFileCalls& nt = NtFile();
  if (!nt.Complete()) return FileSystem::CopyIntoPlace(from, to, dir, prefix);
  const auto source = WideName(from);
  const auto target = WideName(to);
  const auto wideDir = WideName(dir);
  const auto widePrefix = WideName(prefix);
  if (!source || !target || !wideDir || !widePrefix) return false;
  const std::optional<std::wstring> folder = TempFolder(*wideDir);
  if (!folder) return false;

  OwnedHandle input(CreateFileW(source->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!input.Valid()) return false;
  // The copy keeps the source's date and attributes, as CopyFile does, but not its read-only
  // flag.
  BasicInformation basic{};
  IoStatus io{};
  const LONG queried = nt.query(input.get(), &io, &basic, sizeof basic, kFileBasicInformation);
  if (queried < 0) {
    SetLastError(nt.error(queried));
    return false;
  }
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD attributes =
      basic.fileAttributes & kKept ? basic.fileAttributes & kKept : FILE_ATTRIBUTE_NORMAL;

  FILETIME written;
  written.dwLowDateTime = basic.lastWriteTime.LowPart;
  written.dwHighDateTime = static_cast<DWORD>(basic.lastWriteTime.HighPart);
  bool moved = false;
  CreateUnderFreeName(*folder, *widePrefix, nextTemp_, [&](const std::wstring& name) {
    OwnedHandle copy(CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                 attributes, nullptr));
    if (!copy.Valid()) return false;
    // The date is set after the last write, which would otherwise change it again.
    moved = CopyContents(input.get(), copy.get(), copyBuffer_) &&
            SetFileTime(copy.get(), nullptr, nullptr, &written) &&
            RenameOpenFile(nt, copy.get(), *target);
    if (moved) return true;
    // The name was free, so what is there is this copy's own. The reason of the failure
    // is kept for the caller, and is none of "the name is taken".
    const DWORD error = GetLastError();
    copy.Close();
    DeleteFileW(name.c_str());
    SetLastError(error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? ERROR_ACCESS_DENIED
                                                                             : error);
    return false;
  });
  // Every write went through before the rename: closing the copy, now under the destination's
  // name, cannot make it less whole. The reason of a failure outlives the closing of the source.
  const DWORD error = GetLastError();
  input.Close();
  if (!moved) SetLastError(error);
  return moved;
}

std::string Win32FileSystem::WindowsDirectory() {
  return HandOverPath(
      GrowingQuery([](DWORD size, wchar_t* buffer) { return GetWindowsDirectoryW(buffer, size); }),
      notices_);
}

std::string Win32FileSystem::FullPath(const std::string& path) {
  const auto wide = WideName(path);
  if (!wide) return {};
  // Against a current directory whose name CP1252 cannot write, the result is given with short
  // names as every other handed-over path. It has no length limit of its own: completing a path
  // is no use of it, and the call that uses it refuses one too long, as on the simulated machine.
  return HandOverPath(GrowingQuery([&wide](DWORD size, wchar_t* buffer) {
                        return GetFullPathNameW(wide->c_str(), size, buffer, nullptr);
                      }),
                      notices_, std::numeric_limits<std::size_t>::max());
}

bool Win32FileSystem::SetCurrentDir(const std::string& path) {
  return WithPath(path, false, [](const wchar_t* name) { return SetCurrentDirectoryW(name) != 0; });
}

bool Win32FileSystem::MoveAtRestart(const std::string& from, const std::string& to) {
  const auto source = WideName(from);
  if (!source) return false;
  // The system keeps the list under HKEY_LOCAL_MACHINE (PendingFileRenameOperations), which is
  // why a user without administrator rights is refused here.
  if (to.empty()) return MoveFileExW(source->c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
  const auto target = WideName(to);
  if (!target) return false;
  return MoveFileExW(source->c_str(), target->c_str(),
                     MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace setup::win32
