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
  // The stream as the decoder's ring sees it: spaces first, so matches may reach into them.
  std::vector<std::uint8_t> text(kRingStart + data.size());
  std::fill_n(text.begin(), kRingStart, ' ');
  std::copy(data.begin(), data.end(), text.begin() + kRingStart);
  ByteTrees trees(text);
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

}  // namespace setup::bench
