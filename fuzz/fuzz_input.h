// What both fuzz targets make of their input: it is laid out like a compressed file (four
// signature bytes, the stated length, the stream).
#pragma once

#include <cstddef>
#include <cstdint>

#include "lzh/hzl_format.h"

namespace setup::fuzz {

// Lengths above this keep only their low bits, so that one input costs about a millisecond:
// a stated 2 GiB would decode zero bits for minutes. 64 KiB of literals still rebuild the tree.
// Negative lengths stay as they are.
inline constexpr std::int32_t kLengthMask = (1 << 16) - 1;

inline std::int32_t FuzzLength(std::uint32_t raw) {
  const std::int32_t length = lzh::StoredLength(raw);
  return length > kLengthMask ? (length & kLengthMask) : length;
}

// The most a decoding may produce beyond the stated length: a match of 60 bytes that starts
// when one byte is still missing.
inline constexpr std::int64_t kMaxOvershoot = 59;

}  // namespace setup::fuzz
