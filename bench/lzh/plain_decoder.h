// A decoder of the same bit stream written the plain way, for comparison only: the read and
// write procedures are called through function pointers for every byte, the bit reader keeps
// a 16-bit buffer in members and refills it on every call, and each step is a function of its
// own, and its code tree finds the node to exchange by scanning runs of equal weight. It stands in
// for the format's published decoder, which works the same way.
#pragma once

#include <cstdint>

#include "lzh/lzh_params.h"
#include "plain_tree.h"

namespace setup::bench {

using ReadFn = void (*)(void* context, std::uint8_t* buffer, std::uint16_t count,
                        std::uint16_t* delivered);
using WriteFn = void (*)(void* context, const std::uint8_t* buffer, std::uint16_t count,
                         std::uint16_t* accepted);

class PlainDecoder {
 public:
  void Decode(std::int32_t length, ReadFn read, WriteFn write, void* context);

 private:
  unsigned NextBit();
  unsigned NextByte();
  void FillBits();
  unsigned Symbol();
  unsigned Offset();

  PlainHuffmanTree tree_;
  std::uint8_t ring_[lzh::kRingSize];
  std::uint16_t bits_ = 0;
  std::uint8_t bitsLeft_ = 0;
  ReadFn read_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace setup::bench
