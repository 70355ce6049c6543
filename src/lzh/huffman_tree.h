// The adaptive Huffman code shared by literals and match lengths. Encoder and decoder keep the
// same tree and update it after every symbol in the same way, so the code adapts without ever
// being transmitted.
#pragma once

#include <cstdint>

#include "lzh/lzh_params.h"

namespace setup::lzh {

// Nodes are kept in order of non-decreasing weight; the two children of an inner node stand at
// adjacent indices, and every node's index is below its parent's. A son value of kNumNodes or
// more marks a leaf and holds symbol + kNumNodes.
struct AdaptiveHuffmanTree {
  // Weight of node 0 .. kRoot; freq[kNumNodes] is a sentinel that stops the scan in UpdateTree.
  std::uint16_t freq[kNumNodes + 1];
  // First child of an inner node (the second is one above), or symbol + kNumNodes for a leaf.
  std::int16_t son[kNumNodes];
  // Parent of nodes 0 .. kRoot; prnt[kNumNodes + symbol] is the node holding that symbol's leaf.
  std::int16_t prnt[kNumNodes + kNumSymbols];

  // Every symbol with weight 1, inner nodes built pairwise from the lowest index up.
  void InitTree();
  // Halves every leaf weight and builds the inner nodes anew; keeps the weights within 16 bits.
  void RebuildTree();

  // Counts one more occurrence of `symbol` and restores the ordering by moving the leaf and its
  // ancestors past lighter nodes.
  void UpdateTree(unsigned symbol) {
    if (freq[kRoot] == kMaxFreq) RebuildTree();
    unsigned c = static_cast<std::uint16_t>(prnt[symbol + kNumNodes]);
    do {
      const unsigned k = ++freq[c];
      if (k > freq[c + 1]) {
        // The exchange partner is the last of the higher nodes that weigh less than k; the
        // sentinel ends the scan.
        unsigned l = c + 1;
        while (k > freq[l + 1]) ++l;
        freq[c] = freq[l];
        freq[l] = static_cast<std::uint16_t>(k);

        const unsigned i = static_cast<std::uint16_t>(son[c]);
        prnt[i] = static_cast<std::int16_t>(l);
        if (i < kNumNodes) prnt[i + 1] = static_cast<std::int16_t>(l);

        const unsigned j = static_cast<std::uint16_t>(son[l]);
        son[l] = static_cast<std::int16_t>(i);
        prnt[j] = static_cast<std::int16_t>(c);
        if (j < kNumNodes) prnt[j + 1] = static_cast<std::int16_t>(c);
        son[c] = static_cast<std::int16_t>(j);

        c = l;
      }
      c = static_cast<std::uint16_t>(prnt[c]);
    } while (c != 0);
  }
};

}  // namespace setup::lzh
