// Where the encoder takes its input from and where it puts its output, a block at a time: the
// encoder works on its own buffers, so one virtual call per block costs nothing measurable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace setup::lzh {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`; the number read, 0 only at the end of the input.
  // Throws on a read error.
  virtual std::size_t ReadSome(std::uint8_t* buffer, std::size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Stores all `size` bytes or throws.
  virtual void WriteAll(const std::uint8_t* data, std::size_t size) = 0;
};

}  // namespace setup::lzh
