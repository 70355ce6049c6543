// The code tree of the plain decoder, updated the plain way: the exchange partner of a node is
// found by scanning the run of nodes of equal weight above it, one node at a time, and a rebuilt
// inner node's place by scanning down from the top. The nodes are the product's.
#pragma once

#include <cstdint>

#include "lzh/huffman_tree.h"
#include "lzh/lzh_params.h"

namespace setup::bench {

struct PlainHuffmanTree : lzh::HuffmanNodes {
  void InitTree() { InitNodes(); }

  void UpdateTree(unsigned symbol) {
    using namespace lzh;
    if (freq[kRoot] == kMaxFreq) Rebuild();
    unsigned c = static_cast<std::uint16_t>(prnt[symbol + kNumNodes]);
    do {
      const unsigned k = ++freq[c];
      if (k > freq[c + 1]) {
        // The partner is the last of the higher nodes that weigh less than k; the sentinel
        // above the root ends the scan.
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

 private:
  void Rebuild() {
    using namespace lzh;
    GatherLeaves();
    // A new inner node goes after every node of equal weight.
    unsigned i = 0;
    for (unsigned j = kNumSymbols; j < kNumNodes; ++j) {
      const unsigned f = freq[i] + freq[i + 1];
      unsigned k = j - 1;
      while (f < freq[k]) --k;
      ++k;
      for (unsigned m = j; m > k; --m) {
        freq[m] = freq[m - 1];
        son[m] = son[m - 1];
      }
      freq[k] = static_cast<std::uint16_t>(f);
      son[k] = static_cast<std::int16_t>(i);
      i += 2;
    }
    ConnectParents();
  }
};

}  // namespace setup::bench
