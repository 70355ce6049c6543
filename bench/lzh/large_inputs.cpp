/*
 * Builds large inputs from the host's files without ever failing: FilesBelow lists regular,
 * non-link files in sorted order, and Concatenate reads them in turn and appends those a filter
 * accepts until the wanted size, cutting the last one short. When the machine has too little, the
 * result is simply shorter.
 */
#include "large_inputs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace setup::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Regular files below `root` (symbolic links left out, so no file counts twice), sorted.
std::vector<fs::path> FilesBelow(const fs::path& root, bool recursive) {
  std::vector<fs::path> files;
  std::error_code error;
  auto take = [&](const fs::directory_entry& entry) {
    std::error_code statusError;
    // A separate error code means a failed status check skips only this entry and leaves the
    // walk's own error untouched.
    if (entry.is_regular_file(statusError) && !entry.is_symlink(statusError)) {
      files.push_back(entry.path());
    }
  };
  if (recursive) {
    // The walk stops at the first iteration error instead of throwing and keeps the files found so
    // far; only this recursive walk skips folders it may not read.
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
      take(*it);
    }
  } else {
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      take(*it);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

Bytes ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file becomes empty, which both filters reject.
  if (!in) return {};
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsPlainText(const Bytes& data) {
  return !data.empty() && std::all_of(data.begin(), data.end(), [](std::uint8_t b) {
    return b >= 0x20 || b == '\t' || b == '\n' || b == '\f' || b == '\r';
  });
}

bool IsElf(const Bytes& data) {
  return data.size() >= 4 && data[0] == 0x7F && data[1] == 'E' && data[2] == 'L' && data[3] == 'F';
}

template <typename Accept>
Bytes Concatenate(const std::vector<fs::path>& files, std::size_t size, Accept accept) {
  Bytes out;
  out.reserve(size);
  for (const fs::path& file : files) {
    if (out.size() >= size) break;
    const Bytes data = ReadWhole(file);
    if (!accept(data)) continue;
    out.insert(
        out.end(), data.begin(),
        data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), size - out.size())));
  }
  return out;
}

}  // namespace

Bytes InstalledText(std::size_t size) {
  std::vector<fs::path> files = FilesBelow("/usr/share/doc", true);
  // Most packages' copyright file repeats one of a few licences word for word; left in, they
  // would make the text mostly long repeats.
  std::erase_if(files, [](const fs::path& file) { return file.filename() == "copyright"; });
  return Concatenate(files, size, IsPlainText);
}

Bytes InstalledPrograms(std::size_t size) {
  // Only the top level of /usr/bin is read, not its subfolders.
  return Concatenate(FilesBelow("/usr/bin", false), size, IsElf);
}

}  // namespace setup::bench
