// The adaptive Huffman code shared by literals and match lengths. Encoder and decoder keep the
// same tree and update it after every symbol in the same way, so the code adapts without ever
// being transmitted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lzh/lzh_params.h"

namespace setup::lzh {

// The nodes of the code tree and the two operations that build them from scratch.
//
// Nodes are kept in order of non-decreasing weight; the two children of an inner node stand at
// adjacent indices, and every node's index is below its parent's. A son value of kNumNodes or
// more marks a leaf and holds symbol + kNumNodes.
struct HuffmanNodes {
  // Weight of node 0 .. kRoot; freq[kNumNodes] is a sentinel above every weight.
  std::uint16_t freq[kNumNodes + 1];
  // First child of an inner node (the second is one above), or symbol + kNumNodes for a leaf.
  std::int16_t son[kNumNodes];
  // Parent of nodes 0 .. kRoot; prnt[kNumNodes + symbol] is the node holding that symbol's leaf.
  std::int16_t prnt[kNumNodes + kNumSymbols];

  // Every symbol with weight 1, inner nodes built pairwise from the lowest index up.
  void InitNodes();
  // Halves every leaf weight and builds the inner nodes anew; keeps the weights within 16 bits.
  void RebuildNodes();

  // The steps of RebuildNodes around the building of the inner nodes: the leaves gathered at
  // nodes 0 .. kNumSymbols - 1 with halved weights; every node's parent entries set from `son`.
  void GatherLeaves();
  void ConnectParents();
};

// A structure kept beside the tree that needs nothing from it.
struct NoFollower {
  void Rebuilt(const HuffmanNodes&) {}
  void Exchanged(const HuffmanNodes&, std::size_t, std::size_t) {}
};

// The tree as encoder and decoder use it. After every symbol the symbol's leaf and each of its
// ancestors weigh one more; a node that would then outweigh the next higher one is first
// exchanged with the last node of the run of its own weight, so that the order of weights holds.
//
// Finding the end of that run node by node is slow where many nodes weigh the same (data whose
// symbols are about equally frequent, such as compressed or random bytes). So the tree remembers,
// for each weight, the last node of that weight it found; what it remembers is checked before
// use (that node must still weigh as much and the next one more, which by the order of weights
// makes it the last whatever happened since), and only when that fails is the run scanned.
// Remembering costs one store per addition: the node that grows was the last of its weight, so
// the run now ends below it. Keeping it exact would cost more stores, for lookups that text and
// programs rarely make.
//
// `Follower` keeps something derived from the tree's shape up to date: it is told when the
// nodes have been built anew (Rebuilt) and when two nodes have exchanged what hangs at them
// (Exchanged, after the exchange); nothing else changes the shape.
template <typename Follower = NoFollower>
struct AdaptiveHuffmanTree : HuffmanNodes {
  // top[w]: the node just above the one that was last found to be the last of weight w, or
  // anything at all. One above, because an addition then stores the node it adds to as it is.
  std::uint16_t top[kMaxFreq + 1];
  [[no_unique_address]] Follower follower;

  void InitTree() {
    InitNodes();
    std::memset(top, 0, sizeof top);
    follower.Rebuilt(*this);
  }
  void RebuildTree() {
    RebuildNodes();
    follower.Rebuilt(*this);
  }

  // Counts one more occurrence of `symbol`, rebuilding the tree first when the root has reached
  // kMaxFreq.
  void UpdateTree(unsigned symbol) {
    if (freq[kRoot] == kMaxFreq) RebuildTree();
    UpdateFrom(static_cast<std::uint16_t>(prnt[symbol + kNumNodes]));
  }

  // Decodes one symbol and counts it, with the same result as a walk from the root (`nextBit`
  // gives 0 for the first child, 1 for the second) followed by UpdateTree. `levels` is set to
  // the number of bits taken, for a caller that would rather count them once per symbol than
  // once per bit.
  //
  // The update climbs the path that the walk came down, and on most symbols of text or programs
  // no node on it is exchanged: all it does is add 1 to each node. The walk therefore notes the
  // nodes it passes and the deepest one that must be exchanged (one that weighs as much as the
  // next higher node); those loads come beside the walk's own load and do not lengthen the chain
  // of loads from node to child. Without an exchange the additions need no parent links, so they
  // do not wait for one another; with one, the nodes below it get theirs and the update runs
  // from there the usual way. Whether a node must be exchanged depends only on its own weight
  // and the next node's, which the additions below it do not touch: those nodes are lighter, so
  // their indices are lower.
  template <typename NextBit>
  unsigned DecodeSymbol(NextBit&& nextBit, unsigned& levels) {
    unsigned c = static_cast<std::uint16_t>(son[kRoot]);
    if (freq[kRoot] == kMaxFreq) {
      // The update starts with a rebuild, so there is nothing to add on the way down.
      levels = 0;
      for (; c < kNumNodes; ++levels) c = static_cast<std::uint16_t>(son[c + nextBit()]);
      UpdateTree(c - kNumNodes);
      return c - kNumNodes;
    }
    // Indices are kept as wide as a pointer and the path as a pointer into it, so that no level
    // pays for widening an index or for a separate depth count.
    Path path;
    std::size_t node = c;
    do {
      node += nextBit();
      path.Note(*this, node);
      node = static_cast<std::uint16_t>(son[node]);
    } while (node < kNumNodes);
    levels = CountPath(path);
    return static_cast<unsigned>(node - kNumNodes);
  }

 protected:
  // The nodes a walk passed, from the root's child down, and the deepest of them that the
  // update will have to exchange.
  struct Path {
    // A tree of kNumSymbols leaves is at most kNumSymbols - 1 levels deep.
    std::uint16_t nodes[kNumSymbols];
    std::uint16_t* next = nodes;
    std::uint16_t* deepestExchange = nullptr;

    void Note(const HuffmanNodes& tree, std::size_t node) {
      deepestExchange = tree.freq[node + 1] == tree.freq[node] ? next : deepestExchange;
      *next++ = static_cast<std::uint16_t>(node);
    }
  };

  // The update for the symbol at the end of `path`, as UpdateTree makes it; returns the length
  // of the path. The root must weigh less than kMaxFreq.
  unsigned CountPath(const Path& path) {
    if (path.deepestExchange == nullptr) {
      for (const std::uint16_t* p = path.nodes; p != path.next; ++p) AddOne(*p);
      ++freq[kRoot];
    } else {
      for (const std::uint16_t* p = path.deepestExchange + 1; p != path.next; ++p) AddOne(*p);
      UpdateFrom(*path.deepestExchange);
    }
    return static_cast<unsigned>(path.next - path.nodes);
  }

 private:
  // Adds 1 to node c and each of its ancestors, exchanging nodes where needed. The root must
  // weigh less than kMaxFreq.
  void UpdateFrom(std::size_t c) {
    do {
      std::size_t l = c;
      const unsigned w = freq[c];
      if (freq[c + 1] == w) {
        l = LastOfRun(c, w);
        ExchangeSubtrees(c, l);
        follower.Exchanged(*this, c, l);
      }
      AddOne(l);
      c = static_cast<std::uint16_t>(prnt[l]);
    } while (c != 0);
  }

  // Adds 1 to node l, the last of its weight: the run of that weight now ends below it, if it
  // goes on at all (if not, what is remembered fails the check).
  void AddOne(std::size_t l) {
    const std::size_t w = freq[l];
    freq[l] = static_cast<std::uint16_t>(w + 1);
    top[w] = static_cast<std::uint16_t>(l);
  }

  // The last node of weight w, for a node c of that weight that is not the last.
  unsigned LastOfRun(unsigned c, unsigned w) {
    // Nothing remembered yet (0) wraps round to an index that fails the check.
    unsigned t = top[w] - 1u;
    if (t >= kNumNodes || freq[t] != w || freq[t + 1] == w) {
      t = c + 1;
      while (freq[t + 1] == w) ++t;
      top[w] = static_cast<std::uint16_t>(t + 1);
    }
    return t;
  }

  // Swaps what hangs at nodes c and l, whose weights the caller has put in place.
  void ExchangeSubtrees(unsigned c, unsigned l) {
    const unsigned i = static_cast<std::uint16_t>(son[c]);
    const unsigned j = static_cast<std::uint16_t>(son[l]);
    son[c] = static_cast<std::int16_t>(j);
    son[l] = static_cast<std::int16_t>(i);
    // A leaf has one parent entry, an inner node two, one per child; for a leaf the second
    // store repeats the first.
    prnt[i] = static_cast<std::int16_t>(l);
    prnt[i + (i < kNumNodes)] = static_cast<std::int16_t>(l);
    prnt[j] = static_cast<std::int16_t>(c);
    prnt[j + (j < kNumNodes)] = static_cast<std::int16_t>(c);
  }
};

}  // namespace setup::lzh
