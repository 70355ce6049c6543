// The fixed parameters of the LZHUF bit stream. Every compressed file of the medium was made
// with exactly these values; changing one makes the decoder read garbage.
#pragma once

#include <cstdint>

namespace setup::lzh {

inline constexpr unsigned kRingSize = 4096;            // N: the ring buffer (window)
inline constexpr unsigned kRingMask = kRingSize - 1;   // positions wrap with this mask
inline constexpr unsigned kMaxMatch = 60;              // F: longest match
inline constexpr unsigned kThreshold = 2;              // a match is longer than this
inline constexpr unsigned kMinMatch = kThreshold + 1;  // shortest match, 3
inline constexpr unsigned kNumSymbols = 256 + kMaxMatch - kThreshold;  // N_CHAR: 314
inline constexpr unsigned kNumNodes = 2 * kNumSymbols - 1;             // T: 627
inline constexpr unsigned kRoot = kNumNodes - 1;                       // R: 626
inline constexpr unsigned kMaxFreq = 0x8000;  // root weight at which the tree is rebuilt
// Ring positions 0 .. kRingSize - kMaxMatch - 1 start out as spaces; writing starts after them.
inline constexpr unsigned kRingStart = kRingSize - kMaxMatch;  // 4036

// The symbol that codes a match of `length` bytes (kMinMatch .. kMaxMatch).
constexpr unsigned MatchSymbol(unsigned length) { return length + 256 - kMinMatch; }
// The match length that `symbol` (256 .. kNumSymbols - 1) codes.
constexpr unsigned MatchLength(unsigned symbol) { return symbol - 256 + kMinMatch; }

}  // namespace setup::lzh
