// The compressed file format: the signature "!HZL", the expanded length as a signed 32-bit
// little-endian number, then the LZHUF bit stream up to the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace setup::lzh {

// The signature, compared as one little-endian 32-bit value.
inline constexpr std::uint32_t kHzlSignature = 0x4C5A4821;
inline constexpr std::size_t kHzlHeaderSize = 8;

inline std::uint32_t LoadLittleEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline void StoreLittleEndian32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A stored length with the top bit set counts as negative and expands to nothing.
inline std::int32_t StoredLength(std::uint32_t raw) { return static_cast<std::int32_t>(raw); }

}  // namespace setup::lzh
