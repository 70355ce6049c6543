// Decodes an LZHUF bit stream: LZSS over a 4096-byte ring, literals and match lengths in one
// adaptive Huffman code, the upper six bits of a match offset in a fixed prefix code.
//
// The decoder knows nothing of files. It takes its input one byte at a time from `readProc` and
// hands every output byte to `writeProc`. Both are template parameters, so a buffered reader or
// writer is inlined into the decoding loop instead of costing an indirect call per byte:
//
//   readProc(std::uint8_t* buffer, std::uint16_t count, std::uint16_t& delivered)
//     asked for count == 1 byte; the byte counts only when `delivered` is 1, any other value
//     means the input is exhausted and the decoder goes on with the byte 0.
//   writeProc(const std::uint8_t* buffer, std::uint16_t count, std::uint16_t& accepted)
//     handed one byte (count == 1); a procedure that cannot keep it throws.
//
// An exception thrown by either procedure ends the decoding and reaches the caller unchanged.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "lzh/huffman_tree.h"
#include "lzh/lzh_error.h"
#include "lzh/lzh_params.h"
#include "lzh/position_code.h"

namespace setup {

class LzhDecoder {
 public:
  LzhDecoder() = default;
  LzhDecoder(const LzhDecoder&) = delete;
  LzhDecoder& operator=(const LzhDecoder&) = delete;

  // Produces at least `length` bytes; a match is always produced whole, so the last one may
  // carry the output up to 59 bytes past `length`. A `length` of 0 or less produces nothing and
  // calls neither procedure. The stream is not checked: damaged input yields wrong bytes and
  // input that ends early is read as zero bits, but decoding always ends.
  // Throws ElzhException when the tables cannot be had, or whatever a procedure throws.
  template <typename ReadProc, typename WriteProc>
  void Decode(std::int32_t length, ReadProc&& readProc, WriteProc&& writeProc);

 private:
  // Everything a decoding works on, obtained per decoding: the code tree and the ring buffer.
  struct Tables {
    lzh::AdaptiveHuffmanTree tree;
    std::uint8_t ring[lzh::kRingSize + lzh::kMaxMatch - 1];
  };

  // The bit reader works on a copy of the decoder's buffer held in a local object, so that the
  // compiler can keep it in registers: every byte handed to writeProc may alias any member.
  // Valid bits are left-aligned at bit 31; the refill rule is the one of a 16-bit buffer.
  template <typename ReadProc>
  struct BitReader {
    ReadProc& readProc;
    std::uint32_t buffer;
    unsigned count;

    void Refill() {
      while (count <= 8) {
        std::uint8_t byte = 0;
        std::uint16_t delivered = 0;
        readProc(&byte, std::uint16_t{1}, delivered);
        const std::uint32_t value = delivered == 1 ? byte : 0;
        buffer |= value << (24 - count);
        count += 8;
      }
    }
    unsigned ReadBit() {
      if (count <= 8) Refill();
      const unsigned bit = buffer >> 31;
      buffer <<= 1;
      --count;
      return bit;
    }
    unsigned ReadByte() {
      if (count <= 8) Refill();
      const unsigned byte = buffer >> 24;
      buffer <<= 8;
      count -= 8;
      return byte;
    }
  };

  // Walks the tree from the root, one bit per level, then updates it for the symbol found.
  template <typename ReadProc>
  static unsigned DecodeSymbol(lzh::AdaptiveHuffmanTree& tree, BitReader<ReadProc>& bits) {
    unsigned c = static_cast<std::uint16_t>(tree.son[lzh::kRoot]);
    while (c < lzh::kNumNodes) c = static_cast<std::uint16_t>(tree.son[c + bits.ReadBit()]);
    const unsigned symbol = c - lzh::kNumNodes;
    tree.UpdateTree(symbol);
    return symbol;
  }

  // The match offset: a prefix code for the upper six bits, then six plain bits.
  template <typename ReadProc>
  static unsigned DecodeOffset(BitReader<ReadProc>& bits) {
    unsigned b = bits.ReadByte();
    const unsigned upper = lzh::d_code[b];
    for (unsigned extra = lzh::d_len[b] - 2u; extra > 0; --extra) b = 2 * b + bits.ReadBit();
    return (upper << 6) | (b & 0x3F);
  }

  // Bit reader state between calls: both 0 at the start of every decoding.
  std::uint32_t bitBuffer_ = 0;
  unsigned bitCount_ = 0;
};

template <typename ReadProc, typename WriteProc>
void LzhDecoder::Decode(std::int32_t length, ReadProc&& readProc, WriteProc&& writeProc) {
  using namespace lzh;
  // Released on every way out, an exception from a procedure included.
  std::unique_ptr<Tables> tables(new (std::nothrow) Tables);
  if (!tables) throw ElzhException(kLzhNoMemoryMessage);
  bitBuffer_ = 0;
  bitCount_ = 0;

  AdaptiveHuffmanTree& tree = tables->tree;
  std::uint8_t* const ring = tables->ring;
  tree.InitTree();
  std::memset(ring, ' ', kRingStart);
  // Never read by a sound stream before it is written; a damaged one finds zeros there.
  std::memset(ring + kRingStart, 0, sizeof(tables->ring) - kRingStart);

  BitReader<ReadProc> bits{readProc, 0, 0};
  unsigned r = kRingStart;
  // Wider than the length, so that a last match past a length near 2^31 cannot overflow it.
  std::int64_t produced = 0;
  std::uint16_t accepted = 0;
  while (produced < length) {
    const unsigned symbol = DecodeSymbol(tree, bits);
    if (symbol < 256) {
      const std::uint8_t byte = static_cast<std::uint8_t>(symbol);
      writeProc(&byte, std::uint16_t{1}, accepted);
      ring[r] = byte;
      r = (r + 1) & kRingMask;
      ++produced;
    } else {
      const unsigned offset = DecodeOffset(bits);
      const unsigned p = (r - offset - 1) & kRingMask;
      const unsigned matchLength = MatchLength(symbol);
      for (unsigned k = 0; k < matchLength; ++k) {
        // Read before write: a source that runs into this match's own bytes repeats them.
        const std::uint8_t byte = ring[(p + k) & kRingMask];
        writeProc(&byte, std::uint16_t{1}, accepted);
        ring[r] = byte;
        r = (r + 1) & kRingMask;
      }
      produced += matchLength;
    }
  }
  bitBuffer_ = bits.buffer;
  bitCount_ = bits.count;
}

}  // namespace setup
