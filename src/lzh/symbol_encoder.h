// Writes literals, match lengths and match offsets in the code the decoder reads, keeping the
// adaptive tree in step with the decoder's: the tree is updated after every symbol exactly as
// the decoder updates it after decoding that symbol. Over a BitCounter instead of a BitWriter it
// only measures the stream it would write.
#pragma once

#include <cstdint>
#include <utility>

#include "lzh/bit_writer.h"
#include "lzh/huffman_tree.h"
#include "lzh/lzh_params.h"
#include "lzh/position_code.h"

namespace setup::lzh {

template <typename BitOut>
class SymbolCoder {
 public:
  template <typename... Args>
  explicit SymbolCoder(Args&&... args) : bits_(std::forward<Args>(args)...) {
    tree_.InitTree();
  }

  // A literal byte (symbol < 256) or a match length (MatchSymbol(length)).
  void EncodeChar(unsigned symbol) {
    // The path from the leaf up to the root, collected with the root's bit highest. Sibling
    // pairs always start at an even index, so a node's bit is its lowest index bit. A Huffman
    // tree whose root weighs at most 0x8000 is far less than 64 levels deep.
    std::uint64_t code = 0;
    unsigned length = 0;
    unsigned k = static_cast<std::uint16_t>(tree_.prnt[symbol + kNumNodes]);
    do {
      code |= std::uint64_t{k & 1} << length;
      ++length;
      k = static_cast<std::uint16_t>(tree_.prnt[k]);
    } while (k != kRoot);
    if (length > 32) {
      bits_.Put(static_cast<std::uint32_t>(code >> 32), length - 32);
      length = 32;
    }
    bits_.Put(static_cast<std::uint32_t>(code), length);
    tree_.UpdateTree(symbol);
  }

  // A match offset 0 .. kRingSize - 1: the distance back minus one.
  void EncodePosition(unsigned offset) {
    const PrefixCode prefix = kPositionPrefix[offset >> 6];
    bits_.Put(prefix.bits, prefix.length);
    bits_.Put(offset & 0x3F, 6);
  }

  // Fills `price` with the present code length of every symbol, in bits.
  void SymbolLengths(std::uint8_t (&price)[kNumSymbols]) const {
    std::uint8_t depth[kNumNodes];
    depth[kRoot] = 0;
    // Parents stand above their children, so walking down the indices meets every parent first.
    for (unsigned i = kNumNodes; i-- > 0;) {
      const unsigned s = static_cast<std::uint16_t>(tree_.son[i]);
      const std::uint8_t d = static_cast<std::uint8_t>(depth[i] + 1);
      if (s >= kNumNodes) {
        price[s - kNumNodes] = depth[i];
      } else {
        depth[s] = d;
        depth[s + 1] = d;
      }
    }
  }

  // Present weight of every symbol's leaf, and of the whole tree in `total`.
  void SymbolWeights(std::uint16_t (&weight)[kNumSymbols], unsigned& total) const {
    for (unsigned s = 0; s < kNumSymbols; ++s) {
      weight[s] = tree_.freq[static_cast<std::uint16_t>(tree_.prnt[s + kNumNodes])];
    }
    total = tree_.freq[kRoot];
  }

  void Finish() { bits_.Finish(); }
  // Bits of the stream so far; after Finish, eight times its size in bytes.
  std::uint64_t Bits() const { return bits_.Bits(); }

 private:
  AdaptiveHuffmanTree<> tree_;
  BitOut bits_;
};

using SymbolEncoder = SymbolCoder<BitWriter>;
using SymbolCounter = SymbolCoder<BitCounter>;

}  // namespace setup::lzh
