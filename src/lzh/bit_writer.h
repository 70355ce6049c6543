// Collects the encoder's bits most significant first, the order in which the decoder reads
// them, and hands full blocks to a sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lzh/byte_stream.h"

namespace setup::lzh {

class BitWriter {
 public:
  explicit BitWriter(ByteSink& sink) : sink_(sink), buffer_(kBlockSize) {}

  // Appends the lowest `count` bits of `bits` (count at most 32), the highest of them first.
  void Put(std::uint32_t bits, unsigned count) {
    written_ += count;
    accumulator_ = (accumulator_ << count) | (bits & ((std::uint64_t{1} << count) - 1));
    pending_ += count;
    while (pending_ >= 8) {
      pending_ -= 8;
      buffer_[used_++] = static_cast<std::uint8_t>(accumulator_ >> pending_);
      if (used_ == kBlockSize) Drain();
    }
  }

  // Pads the last byte with zero bits, which the decoder never uses, and hands everything on.
  void Finish() {
    if (pending_ > 0) Put(0, 8 - pending_);
    Drain();
  }

  // Bits put so far, the padding of Finish included.
  std::uint64_t Bits() const { return written_; }

 private:
  static constexpr std::size_t kBlockSize = 1 << 16;

  void Drain() {
    if (used_ > 0) sink_.WriteAll(buffer_.data(), used_);
    used_ = 0;
  }

  ByteSink& sink_;
  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
  std::uint64_t accumulator_ = 0;
  unsigned pending_ = 0;  // bits in the accumulator not yet in the buffer, fewer than 8
  std::uint64_t written_ = 0;
};

// Takes the place of a BitWriter where only the size of a stream matters.
class BitCounter {
 public:
  void Put(std::uint32_t, unsigned count) { bits_ += count; }
  // Pads to a whole byte, as BitWriter does.
  void Finish() { bits_ = (bits_ + 7) / 8 * 8; }
  std::uint64_t Bits() const { return bits_; }

 private:
  std::uint64_t bits_ = 0;
};

}  // namespace setup::lzh
