#include "plain_decoder.h"

#include <cstring>

#include "lzh/position_code.h"

namespace setup::bench {

using namespace lzh;

void PlainDecoder::FillBits() {
  while (bitsLeft_ <= 8) {
    std::uint8_t byte = 0;
    std::uint16_t delivered = 0;
    read_(context_, &byte, 1, &delivered);
    if (delivered != 1) byte = 0;
    bits_ = static_cast<std::uint16_t>(bits_ | byte << (8 - bitsLeft_));
    bitsLeft_ = static_cast<std::uint8_t>(bitsLeft_ + 8);
  }
}

unsigned PlainDecoder::NextBit() {
  FillBits();
  const unsigned bit = bits_ >> 15;
  bits_ = static_cast<std::uint16_t>(bits_ << 1);
  --bitsLeft_;
  return bit;
}

unsigned PlainDecoder::NextByte() {
  FillBits();
  const unsigned byte = bits_ >> 8;
  bits_ = static_cast<std::uint16_t>(bits_ << 8);
  bitsLeft_ = static_cast<std::uint8_t>(bitsLeft_ - 8);
  return byte;
}

unsigned PlainDecoder::Symbol() {
  unsigned node = static_cast<std::uint16_t>(tree_.son[kRoot]);
  while (node < kNumNodes) node = static_cast<std::uint16_t>(tree_.son[node + NextBit()]);
  const unsigned symbol = node - kNumNodes;
  tree_.UpdateTree(symbol);
  return symbol;
}

unsigned PlainDecoder::Offset() {
  unsigned code = NextByte();
  const unsigned upper = d_code[code];
  for (unsigned n = d_len[code] - 2u; n > 0; --n) code = (code << 1) | NextBit();
  return upper << 6 | (code & 0x3F);
}

void PlainDecoder::Decode(std::int32_t length, ReadFn read, WriteFn write, void* context) {
  read_ = read;
  context_ = context;
  bits_ = 0;
  bitsLeft_ = 0;
  tree_.InitTree();
  std::memset(ring_, ' ', kRingStart);
  std::memset(ring_ + kRingStart, 0, kRingSize - kRingStart);
  unsigned at = kRingStart;
  std::uint16_t accepted = 0;
  std::int64_t done = 0;
  while (done < length) {
    const unsigned symbol = Symbol();
    unsigned from = 0;
    unsigned count = 1;
    if (symbol >= 256) {
      from = (at - Offset() - 1) & kRingMask;
      count = MatchLength(symbol);
    }
    for (unsigned k = 0; k < count; ++k) {
      const std::uint8_t byte =
          symbol < 256 ? static_cast<std::uint8_t>(symbol) : ring_[(from + k) & kRingMask];
      write(context, &byte, 1, &accepted);
      ring_[at] = byte;
      at = (at + 1) & kRingMask;
    }
    done += count;
  }
}

}  // namespace setup::bench
