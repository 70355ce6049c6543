/*
 * Implements File on a POSIX descriptor for the hzl tool, plus helpers that open an input, create
 * a temporary output beside a destination and rename it over that destination. HostFile owns its
 * descriptor, and Close sets it to -1. A destructor running after an explicit Close therefore does
 * nothing.
 */
#include "medium/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace setup::hzl {

HostFile::~HostFile() { Close(); }

// Retries on EINTR. A short count is returned as it is, 0 means end of file, and any other error
// gives -1.
std::int64_t HostFile::Read(void* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

// Loops over partial writes until every byte is written, retrying on EINTR.
bool HostFile::Write(const void* buffer, std::size_t size) {
  const auto* p = static_cast<const char*>(buffer);
  while (size > 0) {
    const ssize_t put = ::write(fd_, p, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// Succeeds only once the data has reached the disk through fsync.
bool HostFile::Flush() { return ::fsync(fd_) == 0; }

bool HostFile::Seek(std::int64_t offset) {
  // Negative offsets are rejected before lseek is called.
  return offset >= 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::int64_t HostFile::Size() {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool HostFile::Close() {
  if (fd_ < 0) return true;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0;
}

std::unique_ptr<HostFile> OpenHostFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The descriptor is wrapped before fstat, so the early return below closes it through the
  // destructor.
  auto file = std::make_unique<HostFile>(fd);
  struct stat st;
  // A folder opens for reading on Linux, but it is not a file to expand or compress.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return file;
}

std::unique_ptr<HostFile> CreateFileBeside(const std::string& destination, std::string& tempPath) {
  const std::size_t slash = destination.rfind('/');
  // E.g. "out/a.bin" gives folder "out/", name "a.bin" and pattern "out/.a.bin.hzl-XXXXXX".
  // Without a slash the file goes in the current folder.
  const std::string folder = slash == std::string::npos ? "" : destination.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
  std::string pattern = folder + "." + name + ".hzl-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  // mkstemp makes the file private; the result is to look like any file the user creates.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  tempPath = pattern;
  return std::make_unique<HostFile>(fd);
}

bool IsHostDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReplaceWith(const std::string& tempPath, const std::string& destination) {
  // The temporary file lies beside the destination, so this rename stays within one folder.
  return std::rename(tempPath.c_str(), destination.c_str()) == 0;
}

void RemoveHostFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace setup::hzl
