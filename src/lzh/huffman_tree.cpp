#include "lzh/huffman_tree.h"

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
  // Gather the leaves at the bottom, in their present order, with halved weights (rounded up so
  // that no weight becomes 0).
  unsigned j = 0;
  for (unsigned i = 0; i < kNumNodes; ++i) {
    if (static_cast<std::uint16_t>(son[i]) >= kNumNodes) {
      freq[j] = static_cast<std::uint16_t>((freq[i] + 1) / 2);
      son[j] = son[i];
      ++j;
    }
  }

  // Pair them up again. A new inner node goes after every node of equal weight.
  unsigned i = 0;
  for (j = kNumSymbols; j < kNumNodes; ++j) {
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

  for (i = 0; i < kNumNodes; ++i) {
    const unsigned k = static_cast<std::uint16_t>(son[i]);
    prnt[k] = static_cast<std::int16_t>(i);
    if (k < kNumNodes) prnt[k + 1] = static_cast<std::int16_t>(i);
  }
}

}  // namespace setup::lzh
