// Expands one compressed file ("!HZL", the expanded length, the LZHUF bit stream) into a
// destination file through the platform's file interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "sys/setup_error.h"

namespace setup {

// Every file, format and buffer failure of an expansion; the message names the path concerned.
class ELzrw1Exception : public SetupError {
 public:
  explicit ELzrw1Exception(const std::string& message) : SetupError(message) {}
};

// The state of one expansion: the two paths, the read buffer over the source and the write
// buffer before the destination. All file input and output passes through the two buffers in
// blocks of 32768 bytes while the decoder works byte by byte on them.
class ExpandState {
 public:
  static constexpr std::size_t kBufferData = 32768;
  static constexpr std::size_t kBufferSize = kBufferData + 16;

  // Obtains both buffers; throws ELzrw1Exception when they cannot be had.
  ExpandState(std::string sourcePath, std::string destinationPath);
  ExpandState(const ExpandState&) = delete;
  ExpandState& operator=(const ExpandState&) = delete;
  ~ExpandState();

  // Checks the signature, reads the stated length and decodes the rest of `input` into
  // `output`, the waiting bytes included. Throws ELzrw1Exception or ElzhException; closes
  // neither file.
  void Expand(File& input, File& output);

  // The decoder's reader: delivers the next byte of the source, or none (delivered 0) at its
  // end. Throws ELzrw1Exception on a read error.
  void ExpandRead(std::uint8_t* buffer, std::uint16_t count, std::uint16_t& delivered);
  // The decoder's writer; a count of 0 writes out what is waiting. Throws ELzrw1Exception
  // when the destination takes fewer bytes than asked.
  void ExpandWrite(const std::uint8_t* buffer, std::uint16_t count, std::uint16_t& accepted);

  const std::string& sourcePath() const { return sourcePath_; }
  const std::string& destinationPath() const { return destinationPath_; }

 private:
  struct Buffer {
    std::uint8_t bytes[kBufferSize];
  };

  void WriteWaiting();

  std::string sourcePath_;
  std::string destinationPath_;
  File* input_ = nullptr;
  File* output_ = nullptr;
  std::unique_ptr<Buffer> readBuffer_;
  std::unique_ptr<Buffer> writeBuffer_;
  std::int32_t readValid_ = 0;     // bytes read into the read buffer
  std::int32_t readPosition_ = 0;  // next of them to deliver
  std::size_t writeWaiting_ = 0;   // bytes in the write buffer not yet written
};

// Expands `sourcePath` into `destinationPath`: 1 when the destination was written, -1 on any
// failure. The destination is written under a temporary name in its folder and only then put
// in place, so a failure leaves an earlier file at the destination as it was.
std::int32_t ExpandFile(FileSystem& files, const std::string& sourcePath,
                        const std::string& destinationPath);

// The same expansion, throwing the failure (ELzrw1Exception, ElzhException) instead of
// returning -1, for callers that show its message.
void ExpandFileOrThrow(FileSystem& files, const std::string& sourcePath,
                       const std::string& destinationPath);

}  // namespace setup
