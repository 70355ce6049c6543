// The decoder's adaptive tree: the same tree as the encoder's, walked two levels at a time.
//
// A walk from the root to a leaf is a chain of loads, each waiting for the one before (a node's
// child is known only once the node is), and on programs that chain is most of a symbol's time.
// With a table of where every pair of bits leads from each inner node, the walk takes one load
// of the chain for two levels. The nodes passed on the way, which the update needs, come from
// loads beside the chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lzh/huffman_tree.h"
#include "lzh/lzh_params.h"

namespace setup::lzh {

// Where two bits lead from each inner node, kept up to date as the tree changes shape.
struct TwoBitSteps {
  // step[n][b], for inner node n and two bits b (the first one the higher): the node reached
  // after both, below kNumNodes; or, where the first bit already reaches a node that holds a
  // leaf, that node's son value (the leaf, kNumNodes or more), and the second bit is not used.
  // Rows of nodes that hold a leaf mean nothing.
  alignas(8) std::uint16_t step[kNumNodes][4];

  void Rebuilt(const HuffmanNodes& tree) {
    for (std::size_t x = 0; x < kRoot; ++x) SetThrough(tree, x);
  }

  // c and l have exchanged what hangs at them. A row depends only on the subtree below its
  // node, so the two rows change places; the rows of the two parents lead through c and l to
  // new nodes.
  void Exchanged(const HuffmanNodes& tree, std::size_t c, std::size_t l) {
    std::uint64_t atC;
    std::uint64_t atL;
    std::memcpy(&atC, step[c], sizeof atC);
    std::memcpy(&atL, step[l], sizeof atL);
    std::memcpy(step[c], &atL, sizeof atL);
    std::memcpy(step[l], &atC, sizeof atC);
    SetThrough(tree, c);
    SetThrough(tree, l);
  }

 private:
  // The two entries of the parent of node x (not the root) whose first bit leads to x.
  void SetThrough(const HuffmanNodes& tree, std::size_t x) {
    const std::size_t parent = static_cast<std::uint16_t>(tree.prnt[x]);
    std::uint16_t* const entries =
        &step[parent][2 * (x - static_cast<std::uint16_t>(tree.son[parent]))];
    const std::uint16_t below = static_cast<std::uint16_t>(tree.son[x]);
    entries[0] = below;
    entries[1] = static_cast<std::uint16_t>(below < kNumNodes ? below + 1 : below);
  }
};

class DecodingTree : public AdaptiveHuffmanTree<TwoBitSteps> {
 public:
  // Decodes one symbol from the bits at the top of `bits`, which are shifted out as they are
  // used, and counts it; `levels` is set to the number of bits used. The word must hold the
  // whole code and one bit more (a step may look at a bit it does not use): 24 bits are always
  // enough, since no code is longer than 23.
  unsigned DecodeFromWord(std::uint64_t& bits, unsigned& levels) {
    if (freq[kRoot] == kMaxFreq) {
      // Rare: the update starts with a rebuild, which the plain walk handles.
      return DecodeSymbol(
          [&bits] {
            const unsigned bit = static_cast<unsigned>(bits >> 63);
            bits <<= 1;
            return bit;
          },
          levels);
    }
    Path path;
    std::size_t node = kRoot;
    std::size_t reached;
    for (;;) {
      const std::size_t two = static_cast<std::size_t>(bits >> 62);
      reached = follower.step[node][two];
      path.Note(*this, static_cast<std::uint16_t>(son[node]) + (two >> 1));
      if (reached >= kNumNodes) {
        bits <<= 1;
        break;
      }
      bits <<= 2;
      path.Note(*this, reached);
      node = reached;
      reached = static_cast<std::uint16_t>(son[node]);
      if (reached >= kNumNodes) break;
    }
    levels = CountPath(path);
    return static_cast<unsigned>(reached - kNumNodes);
  }
};

}  // namespace setup::lzh
