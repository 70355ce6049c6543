// The fixed prefix code for the upper six bits of a match offset. The lower six bits follow it
// unchanged, so a whole position code is 9 to 14 bits: offsets near the write position are
// cheaper than distant ones.
#pragma once

#include <array>
#include <cstdint>

namespace setup::lzh {

// Code length in bits of the upper-bits value coded by a code starting with byte `b`.
constexpr unsigned PrefixLengthOfFirstByte(unsigned b) {
  if (b < 0x20) return 3;
  if (b < 0x50) return 4;
  if (b < 0x90) return 5;
  if (b < 0xC0) return 6;
  if (b < 0xF0) return 7;
  return 8;
}

// The upper-bits value (0 .. 63) coded by a code starting with byte `b`.
constexpr unsigned UpperBitsOfFirstByte(unsigned b) {
  if (b < 0x20) return 0;
  if (b < 0x50) return 1 + (b - 0x20) / 16;
  if (b < 0x90) return 4 + (b - 0x50) / 8;
  if (b < 0xC0) return 12 + (b - 0x90) / 4;
  if (b < 0xF0) return 24 + (b - 0xC0) / 2;
  return 48 + (b - 0xF0);
}

// Decoding tables, indexed by the first 8 bits of a position code: d_code gives the upper six
// offset bits, d_len the length of the prefix code, whose bits are followed by six more.
inline constexpr std::array<std::uint8_t, 256> d_code = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<std::uint8_t>(UpperBitsOfFirstByte(b));
  return t;
}();
inline constexpr std::array<std::uint8_t, 256> d_len = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<std::uint8_t>(PrefixLengthOfFirstByte(b));
  return t;
}();

// The encoder's view of the same code: for each upper-bits value its prefix code, right-aligned,
// and the prefix length. The code of a value is the leading bits of the first byte that maps to
// it, so the two views agree by construction.
struct PrefixCode {
  std::uint8_t bits;
  std::uint8_t length;
};
inline constexpr std::array<PrefixCode, 64> kPositionPrefix = [] {
  std::array<PrefixCode, 64> t{};
  for (unsigned b = 256; b-- > 0;) {
    const unsigned len = PrefixLengthOfFirstByte(b);
    t[UpperBitsOfFirstByte(b)] = {static_cast<std::uint8_t>(b >> (8 - len)),
                                  static_cast<std::uint8_t>(len)};
  }
  return t;
}();

// Bits needed to code match offset `offset` (0 .. 4095): the prefix and six plain bits.
constexpr unsigned PositionCodeBits(unsigned offset) {
  return kPositionPrefix[offset >> 6].length + 6;
}

}  // namespace setup::lzh
