#include "greedy_encoder.h"

#include <algorithm>
#include <cstring>

#include "lzh/lzh_encoder.h"
#include "lzh/match_finder.h"
#include "lzh/memory_streams.h"
#include "lzh/symbol_encoder.h"

namespace setup::bench {

namespace {

using namespace lzh;

// Binary search trees of the strings in the window, one per first byte. Inserting a position
// makes it the root of its tree and splits the old tree into the strings below and above it;
// the same walk finds the longest match. Nodes further back than the window end the walk.
class ByteTrees {
 public:
  // `text` is the whole stream: the ring's leading spaces, then the input.
  explicit ByteTrees(std::span<const std::uint8_t> text)
      : text_(text), children_(2 * text.size(), kNone) {
    std::fill(std::begin(roots_), std::end(roots_), kNone);
  }

  // Enters `pos`; returns the longest match (length 0 when none of kMinMatch or more).
  Match Insert(std::uint32_t pos) {
    const std::uint32_t limit = std::min<std::uint32_t>(kMaxMatch, size() - pos);
    Match best{0, 0};
    if (limit < kMinMatch) return best;
    const std::uint8_t* const cur = &text_[pos];
    std::uint32_t candidate = roots_[*cur];
    roots_[*cur] = pos;
    std::uint32_t* below = &children_[2 * pos];
    std::uint32_t* above = below + 1;
    while (candidate != kNone && pos - candidate <= kRingSize) {
      const std::uint8_t* const p = &text_[candidate];
      std::uint32_t len = 1;
      while (len < limit && p[len] == cur[len]) ++len;
      if (len > best.length) {
        best = {static_cast<std::uint16_t>(len), static_cast<std::uint16_t>(pos - candidate)};
      }
      std::uint32_t* const kids = &children_[2 * candidate];
      if (len == limit) {
        *below = kids[0];
        *above = kids[1];
        if (best.length < kMinMatch) best.length = 0;
        return best;
      }
      if (p[len] < cur[len]) {
        *below = candidate;
        below = &kids[1];
        candidate = *below;
      } else {
        *above = candidate;
        above = &kids[0];
        candidate = *above;
      }
    }
    *below = *above = kNone;
    if (best.length < kMinMatch) best.length = 0;
    return best;
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::uint32_t size() const { return static_cast<std::uint32_t>(text_.size()); }

  std::span<const std::uint8_t> text_;
  std::vector<std::uint32_t> children_;  // below, above per position
  std::uint32_t roots_[256];
};

// Binary search trees of the strings in a window of kRingSize - kMaxMatch bytes, one per first
// byte, grown at the leaves: a new string hangs below the last node its search visits, and the
// string that leaves the window is deleted (its place taken by the largest string below its
// left side). Of equally long matches the walk keeps the last it meets. The reference vectors'
// streams show these choices: the same match lengths everywhere, often farther sources than
// the nearest, never a distance beyond 4036.
class LeafTrees {
 public:
  static constexpr std::uint32_t kWindow = kRingSize - kMaxMatch;

  explicit LeafTrees(std::span<const std::uint8_t> text)
      : text_(text),
        left_(text.size(), kNone),
        right_(text.size(), kNone),
        up_(text.size(), kNone) {
    std::fill(std::begin(roots_), std::end(roots_), kNone);
  }

  // Enters `pos`, after deleting the string that leaves the window; returns the longest match
  // (length 0 when none of kMinMatch or more).
  Match Insert(std::uint32_t pos) {
    if (pos > kWindow) Delete(pos - kWindow - 1);
    const std::uint32_t limit = std::min<std::uint32_t>(kMaxMatch, size() - pos);
    Match best{0, 0};
    const std::uint8_t* const cur = &text_[pos];
    std::uint32_t node = roots_[*cur];
    if (node == kNone) {
      Attach(&roots_[*cur], pos, kRootOf + *cur);
      return best;
    }
    for (;;) {
      const std::uint8_t* const p = &text_[node];
      std::uint32_t len = 1;
      while (len < limit && p[len] == cur[len]) ++len;
      if (len >= best.length) {
        best = {static_cast<std::uint16_t>(len), static_cast<std::uint16_t>(pos - node)};
      }
      if (len == limit) {
        Replace(node, pos);
        break;
      }
      std::uint32_t* const next = p[len] < cur[len] ? &right_[node] : &left_[node];
      if (*next == kNone) {
        Attach(next, pos, node);
        break;
      }
      node = *next;
    }
    if (best.length < kMinMatch) best.length = 0;
    return best;
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  // up_ of a root: kRootOf + its first byte.
  static constexpr std::uint32_t kRootOf = 0xFFFFFE00;
  std::uint32_t size() const { return static_cast<std::uint32_t>(text_.size()); }

  void Attach(std::uint32_t* link, std::uint32_t node, std::uint32_t up) {
    *link = node;
    up_[node] = up;
    left_[node] = right_[node] = kNone;
  }
  // The link that points at `node`.
  std::uint32_t* LinkTo(std::uint32_t node) {
    const std::uint32_t up = up_[node];
    if (up >= kRootOf) return &roots_[up - kRootOf];
    return left_[up] == node ? &left_[up] : &right_[up];
  }
  void SetChildren(std::uint32_t node, std::uint32_t left, std::uint32_t right) {
    left_[node] = left;
    right_[node] = right;
    if (left != kNone) up_[left] = node;
    if (right != kNone) up_[right] = node;
  }
  void Replace(std::uint32_t old, std::uint32_t node) {
    *LinkTo(old) = node;
    up_[node] = up_[old];
    SetChildren(node, left_[old], right_[old]);
    up_[old] = kNone;
  }
  void Delete(std::uint32_t node) {
    if (up_[node] == kNone) return;  // replaced by an equal string before
    std::uint32_t heir;
    if (left_[node] == kNone) {
      heir = right_[node];
    } else if (right_[node] == kNone) {
      heir = left_[node];
    } else {
      heir = left_[node];
      if (right_[heir] != kNone) {
        while (right_[heir] != kNone) heir = right_[heir];
        // The heir's left side takes its place.
        *LinkTo(heir) = left_[heir];
        if (left_[heir] != kNone) up_[left_[heir]] = up_[heir];
        SetChildren(heir, left_[node], right_[heir]);
      }
      SetChildren(heir, left_[heir], right_[node]);
    }
    *LinkTo(node) = heir;
    if (heir != kNone) up_[heir] = up_[node];
    up_[node] = kNone;
  }

  std::span<const std::uint8_t> text_;
  std::vector<std::uint32_t> left_;
  std::vector<std::uint32_t> right_;
  std::vector<std::uint32_t> up_;
  std::uint32_t roots_[256];
};

// Greedy parsing over `Trees`, whose Insert enters a position and returns its longest match.
template <typename Trees>
std::vector<std::uint8_t> EncodeGreedyOver(std::span<const std::uint8_t> data) {
  // The stream as the decoder's ring sees it: spaces first, so matches may reach into them.
  std::vector<std::uint8_t> text(kRingStart + data.size());
  std::fill_n(text.begin(), kRingStart, ' ');
  std::copy(data.begin(), data.end(), text.begin() + kRingStart);
  Trees trees(text);
  for (std::uint32_t pos = 0; pos < kRingStart; ++pos) trees.Insert(pos);

  std::vector<std::uint8_t> out;
  VectorSink sink(out);
  SymbolEncoder coder(sink);
  std::uint32_t pos = kRingStart;
  while (pos < text.size()) {
    const Match match = trees.Insert(pos);
    if (match.length == 0) {
      coder.EncodeChar(text[pos]);
      ++pos;
      continue;
    }
    coder.EncodeChar(MatchSymbol(match.length));
    coder.EncodePosition(match.distance - 1u);
    for (std::uint32_t end = pos + match.length; ++pos < end;) trees.Insert(pos);
  }
  coder.Finish();
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeGreedy(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out;
  SpanSource source(data);
  VectorSink sink(out);
  LzhEncoder(LzhEncoder::Parsing::kGreedy)
      .Encode(static_cast<std::uint32_t>(data.size()), source, sink);
  return out;
}

std::vector<std::uint8_t> EncodeGreedyByteTrees(std::span<const std::uint8_t> data) {
  return EncodeGreedyOver<ByteTrees>(data);
}

std::vector<std::uint8_t> EncodeGreedyLeafTrees(std::span<const std::uint8_t> data) {
  return EncodeGreedyOver<LeafTrees>(data);
}

}  // namespace setup::bench
