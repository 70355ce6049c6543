#include "lzh/huffman_tree.h"

#include <algorithm>
#include <cstring>

namespace setup::lzh {

void HuffmanNodes::InitNodes() {
  for (unsigned i = 0; i < kNumSymbols; ++i) {
    freq[i] = 1;
    son[i] = static_cast<std::int16_t>(i + kNumNodes);
    prnt[i + kNumNodes] = static_cast<std::int16_t>(i);
  }
  unsigned i = 0;
  for (unsigned j = kNumSymbols; j < kNumNodes; ++j) {
    freq[j] = static_cast<std::uint16_t>(freq[i] + freq[i + 1]);
    son[j] = static_cast<std::int16_t>(i);
    prnt[i] = prnt[i + 1] = static_cast<std::int16_t>(j);
    i += 2;
  }
  freq[kNumNodes] = 0xFFFF;
  prnt[kRoot] = 0;
}

void HuffmanNodes::RebuildNodes() {
  GatherLeaves();
  // Pair them up again. A new inner node goes after every node of equal weight; the nodes below
  // it are sorted, so the place is found by bisection.
  unsigned i = 0;
  for (unsigned j = kNumSymbols; j < kNumNodes; ++j) {
    const unsigned f = freq[i] + freq[i + 1];
    const unsigned k = static_cast<unsigned>(std::upper_bound(freq, freq + j, f) - freq);
    std::memmove(&freq[k + 1], &freq[k], (j - k) * sizeof freq[0]);
    std::memmove(&son[k + 1], &son[k], (j - k) * sizeof son[0]);
    freq[k] = static_cast<std::uint16_t>(f);
    son[k] = static_cast<std::int16_t>(i);
    i += 2;
  }
  ConnectParents();
}

void HuffmanNodes::GatherLeaves() {
  // In their present order, with halved weights (rounded up so that no weight becomes 0).
  unsigned j = 0;
  for (unsigned i = 0; i < kNumNodes; ++i) {
    if (static_cast<std::uint16_t>(son[i]) >= kNumNodes) {
      freq[j] = static_cast<std::uint16_t>((freq[i] + 1) / 2);
      son[j] = son[i];
      ++j;
    }
  }
}

void HuffmanNodes::ConnectParents() {
  for (unsigned i = 0; i < kNumNodes; ++i) {
    const unsigned k = static_cast<std::uint16_t>(son[i]);
    prnt[k] = static_cast<std::int16_t>(i);
    if (k < kNumNodes) prnt[k + 1] = static_cast<std::int16_t>(i);
  }
}

}  // namespace setup::lzh
