// What both fuzz targets make of their input: it is laid out like a compressed file (four
// signature bytes, the stated length, the stream).
#pragma once

#include <cstddef>
#include <cstdint>

#include "lzh/hzl_format.h"
#include "lzh/lzh_decoder.h"

namespace setup::fuzz {

// Lengths above this keep only their low bits: a stated 2 GiB would decode zero bits for
// minutes, and even 64 KiB of output per input, a byte at a time under the sanitizers, holds a
// target to a few dozen inputs a second. 4 KiB keeps it in the thousands; the tree's rebuild,
// which needs some 32 000 symbols, is left to the reference vectors of the unit tests.
// Negative lengths stay as they are.
inline constexpr std::int32_t kLengthMask = (1 << 12) - 1;

// No stream yields more than LzhDecoder::MostOutput of its size, so a stated length above it
// has the interface of one byte per call decode zero bits once the input has ended; held to it,
// the work per input stays in step with the input.
inline std::int32_t FuzzLength(std::uint32_t raw, std::size_t inputSize) {
  std::int32_t length = lzh::StoredLength(raw);
  if (length > kLengthMask) length &= kLengthMask;
  const std::int64_t most = LzhDecoder::MostOutput(static_cast<std::int64_t>(inputSize));
  return length > most ? static_cast<std::int32_t>(most) : length;
}

// The most a decoding may produce beyond the stated length: a match of 60 bytes that starts
// when one byte is still missing.
inline constexpr std::int64_t kMaxOvershoot = 59;

}  // namespace setup::fuzz
