// The host's files for the hzl tool. The expansion runs on the platform's File interface, so
// the same buffered reader and writer that Setup uses serve the tool on real files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace setup::hzl {

class HostFile final : public File {
 public:
  explicit HostFile(int fd) : fd_(fd) {}
  ~HostFile() override;

  std::int64_t Read(void* buffer, std::size_t size) override;
  bool Write(const void* buffer, std::size_t size) override;
  bool Flush() override;
  bool Seek(std::int64_t offset) override;
  std::int64_t Size() override;
  bool Close() override;

 private:
  int fd_;
};

// Opens an existing regular file for reading; nullptr when it is missing, a folder or cannot
// be opened.
std::unique_ptr<HostFile> OpenHostFile(const std::string& path);

// A new, empty file in the folder of `destination`, under a name of its own, to be moved over
// the destination once it is complete. The file gets the permissions a newly created file
// would get. Sets `tempPath`; nullptr when no file can be made there.
std::unique_ptr<HostFile> CreateFileBeside(const std::string& destination, std::string& tempPath);

// True when `path` names an existing folder.
bool IsHostDirectory(const std::string& path);

// Puts the complete file `tempPath` in the place of `destination`, replacing a file there in
// one step; false on failure.
bool ReplaceWith(const std::string& tempPath, const std::string& destination);

// Removes a file, quietly.
void RemoveHostFile(const std::string& path);

}  // namespace setup::hzl
