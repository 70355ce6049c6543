// Expands one compressed file ("!HZL", the expanded length, the LZHUF bit stream) into a
// destination file through the platform's file interface.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "sys/setup_error.h"

namespace setup {

// Every file, format and buffer failure of an expansion; the message names the path concerned.
class ELzrw1Exception : public SetupError {
 public:
  explicit ELzrw1Exception(const std::string& message) : SetupError(message) {}
};

// A compressed file whose stream cannot give its stated length: cut short, or with a header
// that states more than the stream holds.
class ECompressedFileDamaged : public ELzrw1Exception {
 public:
  using ELzrw1Exception::ELzrw1Exception;
};

// The state of one expansion: the two paths, the read buffer over the source and the write
// buffer before the destination. All file input and output passes through the two buffers in
// blocks of 32768 bytes; the decoder takes its input straight from the read buffer and hands its
// output over in blocks, with the same reads and writes as byte by byte.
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
  // `output`, the waiting bytes included. A damaged file fails with ECompressedFileDamaged
  // naming the source: a stated length larger than the stream could hold
  // (LzhDecoder::MostOutput) before any decoding, a stream that ends before the stated length
  // where it runs out. Throws ELzrw1Exception or ElzhException; closes neither file.
  void Expand(File& input, File& output);

  // The decoder's reader: the unread bytes of the read buffer, which count as delivered; when
  // there are none, the next block of the source, or nothing at its end. Throws
  // ELzrw1Exception on a read error.
  std::span<const std::uint8_t> NextInput();
  // The decoder's writer: appends `size` bytes to the write buffer, writing it out whenever it
  // is full and more bytes arrive, so the writes are those of one byte at a time. Throws
  // ELzrw1Exception when the destination takes fewer bytes than asked.
  void TakeOutput(const std::uint8_t* data, std::size_t size);
  // The same in the shape of the decoder's write procedure; a count of 0 writes out what is
  // waiting.
  void ExpandWrite(const std::uint8_t* buffer, std::uint16_t count, std::uint16_t& accepted);

  const std::string& sourcePath() const { return sourcePath_; }
  const std::string& destinationPath() const { return destinationPath_; }

 private:
  struct Buffer {
    std::uint8_t bytes[kBufferSize];
  };

  // Reads the next block into the read buffer when every byte of it has been delivered; false
  // at the end of the source (the buffer stays exhausted, so the next call tries again).
  bool RefillIfExhausted();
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
// failure, a damaged compressed file included. The destination is written under a temporary name in
// its folder and only then put in place, so a failure leaves an earlier file at the destination as
// it was.
std::int32_t ExpandFile(FileSystem& files, const std::string& sourcePath,
                        const std::string& destinationPath);

// The same, and for a damaged compressed file (ECompressedFileDamaged) its message in `damage`,
// which no error of the system's tells; `damage` is left alone on success or another failure.
std::int32_t ExpandFile(FileSystem& files, const std::string& sourcePath,
                        const std::string& destinationPath, std::string& damage);

// The same expansion, throwing the failure (ELzrw1Exception, ElzhException) instead of
// returning -1, for callers that show its message.
void ExpandFileOrThrow(FileSystem& files, const std::string& sourcePath,
                       const std::string& destinationPath);

}  // namespace setup
