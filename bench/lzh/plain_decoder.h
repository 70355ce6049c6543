// A decoder of the same bit stream written the plain way, for comparison only: the read and
// write procedures are called through function pointers for every byte, the bit reader keeps
// a 16-bit buffer in members and refills it on every call, each step is a function of its own,
// and its code tree finds the node to exchange by scanning runs of equal weight. It stands in
// for the format's published decoder, which works the same way.
//
// It is also the yardstick the product's decoder (src/lzh) is tested and fuzzed against, so it
// shares no code with it: its parameters, its tree (set-up, update, rebuild), its offset code
// and its match lengths are written here once more, from the format's steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace setup::bench {

using ReadFn = void (*)(void* context, std::uint8_t* buffer, std::uint16_t count,
                        std::uint16_t* delivered);
using WriteFn = void (*)(void* context, const std::uint8_t* buffer, std::uint16_t count,
                         std::uint16_t* accepted);

class PlainDecoder {
 public:
  void Decode(std::int32_t length, ReadFn read, WriteFn write, void* context);

  // The format's fixed sizes.
  static constexpr unsigned kRing = 4096;         // history, positions masked with kRing - 1
  static constexpr unsigned kLongest = 60;        // longest match
  static constexpr unsigned kSymbols = 256 + 58;  // literals, then match lengths 3 to 60
  static constexpr unsigned kNodes = 2 * kSymbols - 1;
  static constexpr unsigned kTop = kNodes - 1;    // the root's index
  static constexpr unsigned kRebuildAt = 0x8000;  // root weight that halves the weights

 private:
  unsigned NextBit();
  unsigned NextByte();
  void FillBits();
  unsigned Symbol();
  unsigned Offset();
  void StartTree();
  void Count(unsigned symbol);
  void Rebuild();

  // Node weights (with a sentinel above the root), first child of an inner node or
  // symbol + kNodes for a leaf, and parents: of node i at [i], of symbol s's leaf at
  // [kNodes + s].
  std::uint16_t weight_[kNodes + 1];
  std::uint16_t child_[kNodes];
  std::uint16_t parent_[kNodes + kSymbols];
  std::uint8_t ring_[kRing];
  std::uint16_t bits_ = 0;
  std::uint8_t bitsLeft_ = 0;
  ReadFn read_ = nullptr;
  void* context_ = nullptr;
};

// Decodes `length` bytes of the stream `in` into `out` (room for them) through read and write
// procedures that pass one byte per call, as the published program's do; returns the bytes
// written.
std::size_t DecodePlainly(std::span<const std::uint8_t> in, std::int32_t length, std::uint8_t* out);

}  // namespace setup::bench
