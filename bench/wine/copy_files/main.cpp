// copy_files: the yardstick of the installation benchmarks under Wine. Copies every file of
// a source folder into a target folder with CopyFileW, one call per file, as the least a Windows
// program that installs those files has to do.
//
//   copy_files SOURCE TARGET [/expand]
//
// The target folder is created when missing; subfolders of the source are left out. With
// /expand, a file that starts with the "!HZL" signature is expanded instead (read whole, decoded
// in memory by the product's decoder, written with one WriteFile), which stands in for the
// expansion of the compressed files of a medium. Prints the number of files copied and
// expanded; exit code 0 when every file was written, 1 at the first failure, 2 for bad usage.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"

namespace {

bool ReadWhole(const std::wstring& path, std::vector<std::uint8_t>& data) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x7fffffff;
  if (ok) {
    data.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    ok = data.empty() ||
         (ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &got, nullptr) &&
          got == data.size());
  }
  CloseHandle(file);
  return ok;
}

bool WriteWhole(const std::wstring& path, std::span<const std::uint8_t> data) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  bool ok = data.empty() ||
            (WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &put, nullptr) &&
             put == data.size());
  ok = CloseHandle(file) && ok;
  return ok;
}

bool IsCompressed(const std::vector<std::uint8_t>& data) {
  return data.size() >= setup::lzh::kHzlHeaderSize &&
         setup::lzh::LoadLittleEndian32(data.data()) == setup::lzh::kHzlSignature;
}

// Writes the expansion of `data` (a compressed file) to `target`: the stated length, not the
// bytes the decoder may produce past it.
bool Expand(const std::vector<std::uint8_t>& data, const std::wstring& target) {
  const std::int32_t stated = setup::lzh::StoredLength(setup::lzh::LoadLittleEndian32(&data[4]));
  std::vector<std::uint8_t> expanded = setup::ExpandBuffer(data);
  const std::size_t length = stated < 0 ? 0 : static_cast<std::size_t>(stated);
  if (expanded.size() < length) return false;
  return WriteWhole(target, std::span(expanded).first(length));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool expand = argc == 4 && lstrcmpiW(argv[3], L"/expand") == 0;
  if (argc != 3 && !expand) {
    std::fprintf(stderr, "usage: copy_files SOURCE TARGET [/expand]\n");
    return 2;
  }
  const std::wstring source = std::wstring(argv[1]) + L"\\";
  const std::wstring target = std::wstring(argv[2]) + L"\\";
  if (!CreateDirectoryW(argv[2], nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    std::fprintf(stderr, "copy_files: cannot create the target folder (error %lu)\n",
                 GetLastError());
    return 1;
  }
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((source + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "copy_files: cannot list the source folder (error %lu)\n", GetLastError());
    return 1;
  }
  unsigned long copied = 0, expanded = 0;
  std::vector<std::uint8_t> data;
  int status = 0;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring from = source + found.cFileName;
    const std::wstring to = target + found.cFileName;
    bool ok = false;
    try {
      if (expand && ReadWhole(from, data) && IsCompressed(data)) {
        ok = Expand(data, to);
        expanded += ok;
      } else {
        ok = CopyFileW(from.c_str(), to.c_str(), FALSE);
        copied += ok;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "copy_files: %s\n", e.what());
    }
    if (!ok) {
      std::fprintf(stderr, "copy_files: cannot write %ls (error %lu)\n", to.c_str(),
                   GetLastError());
      status = 1;
      break;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::printf("copied %lu, expanded %lu\n", copied, expanded);
  return status;
}
