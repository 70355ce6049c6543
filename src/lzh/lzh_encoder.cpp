#include "lzh/lzh_encoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "lzh/match_finder.h"
#include "lzh/position_code.h"
#include "lzh/symbol_encoder.h"

namespace setup {

namespace {

using namespace lzh;

// The longest stretch parsed with one set of prices. The prices drift as the code adapts, so a
// longer stretch gains little.
constexpr unsigned kMaxStretch = 1024;
// Symbols coded between two price updates. Reading the code lengths costs a walk over the tree.
constexpr unsigned kRepriceInterval = 256;
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// Prices are counted in sixteenths of a bit.
constexpr unsigned kPriceScale = 16;

// 16 * log2(1 + k / 16), rounded.
constexpr std::uint8_t kLog2Fraction[16] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15};

// 16 * log2(v) for v >= 1, to within a sixteenth of a bit.
constexpr unsigned Log2Sixteenths(unsigned v) {
  const unsigned whole = static_cast<unsigned>(std::bit_width(v)) - 1;
  const unsigned fraction = whole >= 4 ? (v >> (whole - 4)) & 15 : (v << (4 - whole)) & 15;
  return kPriceScale * whole + kLog2Fraction[fraction];
}

// The cheapest known way to reach a position of the stretch, packed into one number so that
// keeping the cheaper of two is a plain minimum without a branch: the price to get there from
// the start of the stretch in the upper half, then the length of the last step (1 for a
// literal) and the match's distance.
using Step = std::uint64_t;

constexpr Step MakeStep(std::uint32_t price, unsigned length, unsigned distance) {
  return static_cast<Step>(price) << 32 | length << 16 | distance;
}
constexpr std::uint32_t PriceOf(Step s) { return static_cast<std::uint32_t>(s >> 32); }
constexpr unsigned LengthOf(Step s) { return static_cast<unsigned>(s >> 16) & 0xFFFF; }
constexpr unsigned DistanceOf(Step s) { return static_cast<unsigned>(s) & 0xFFFF; }
constexpr Step kUnreached = MakeStep(kInfinite, 0, 0);

template <typename Coder>
void EncodeMatch(Coder& out, Match match) {
  out.EncodeChar(MatchSymbol(match.length));
  out.EncodePosition(match.distance - 1u);
}

// Greedy parsing: the longest match at every step, a literal where there is none.
std::uint64_t EncodeGreedily(MatchFinder& finder, SymbolEncoder& out) {
  Match matches[MatchFinder::kMaxMatches];
  while (finder.Position() < finder.End()) {
    const std::uint32_t pos = finder.Position();
    const unsigned count = finder.FindMatches(matches);
    if (count == 0) {
      out.EncodeChar(finder.ByteAt(pos));
      continue;
    }
    EncodeMatch(out, matches[count - 1]);
    finder.Skip(matches[count - 1].length - 1u);
  }
  out.Finish();
  return out.Bits() / 8;
}

// The greedy parse of the input, measured without being written. It is handed the matches of
// every position in order and codes the longest one wherever its previous step ends, so it
// comes to exactly the size EncodeGreedily writes.
class GreedyMeasure {
 public:
  void Take(std::uint32_t pos, const Match* matches, unsigned count, std::uint8_t byte) {
    if (pos < next_) return;
    if (count == 0) {
      out_.EncodeChar(byte);
      next_ = pos + 1;
    } else {
      EncodeMatch(out_, matches[count - 1]);
      next_ = pos + matches[count - 1].length;
    }
  }
  std::uint64_t Finish() {
    out_.Finish();
    return out_.Bits() / 8;
  }

 private:
  SymbolCounter out_;
  std::uint32_t next_ = kRingStart;
};

class OptimalParser {
 public:
  OptimalParser(ByteSource& source, std::uint32_t length, ByteSink& sink)
      : finder_(source, length), out_(sink), steps_(kMaxStretch + kMaxMatch + 1) {
    for (unsigned offset = 0; offset < kRingSize; offset += 64) {
      positionPrice_[offset >> 6] =
          static_cast<std::uint16_t>(kPriceScale * PositionCodeBits(offset));
    }
  }

  std::uint64_t Size() const { return out_.Bits() / 8; }
  std::uint64_t GreedySize() const { return greedySize_; }

  void Run() {
    std::uint32_t pos = finder_.Position();
    Match matches[MatchFinder::kMaxMatches];
    while (pos < finder_.End()) {
      if (symbolsSincePrices_ >= kRepriceInterval) Reprice();
      unsigned count = FindMatches(matches);
      if (count == 0) {
        EncodeLiteral(pos);
        ++pos;
        continue;
      }

      // Cheapest path through the stretch. `reach` is the farthest position any step reaches;
      // where the loop catches up with it, every path runs through that position. Every length
      // of every match is weighed, the longest ones too: taking a long match as it is, without
      // weighing, costs 0.4% on text.
      steps_[0] = MakeStep(0, 0, 0);
      std::fill(&steps_[1], &steps_[1 + kMaxMatch], kUnreached);
      unsigned reach = 0;
      for (unsigned i = 0;;) {
        Relax(pos, i, matches, count, reach);
        ++i;
        // Nothing before i reaches past i - 1 + kMaxMatch.
        steps_[i + kMaxMatch] = kUnreached;
        // The input's end is reached this way too: no step goes past it.
        if (i == reach || i >= kMaxStretch) break;
        count = FindMatches(matches);
      }
      EncodePath(pos, reach);
      pos += reach;
      // A stretch cut off at kMaxStretch may end inside a match whose remaining positions the
      // finder has not seen yet.
      while (finder_.Position() < pos) FindMatches(matches);
    }
    out_.Finish();
    greedySize_ = greedy_.Finish();
  }

 private:
  // The matches of the finder's position, which the greedy measure sees too.
  unsigned FindMatches(Match* matches) {
    const std::uint32_t pos = finder_.Position();
    const unsigned count = finder_.FindMatches(matches);
    greedy_.Take(pos, matches, count, finder_.ByteAt(pos));
    return count;
  }

  // A symbol's price is the mean of its present code length and of the length its share of the
  // tree's weight stands for. The tree changes with every symbol, and over a stretch a symbol's
  // code length goes up and down around the second figure; the mean predicts what the stretch
  // costs better than either alone (measured on text and programs).
  void Reprice() {
    std::uint8_t length[kNumSymbols];
    std::uint16_t weight[kNumSymbols];
    unsigned total = 0;
    out_.SymbolLengths(length);
    out_.SymbolWeights(weight, total);
    const unsigned totalLog = Log2Sixteenths(total);
    for (unsigned s = 0; s < kNumSymbols; ++s) {
      const unsigned share = totalLog - Log2Sixteenths(weight[s]);
      symbolPrice_[s] = static_cast<std::uint16_t>((kPriceScale * length[s] + share + 1) / 2);
    }
    // The part of a match step that depends on its length alone, so that offering a length
    // costs one addition and one minimum.
    for (unsigned l = kMinMatch; l <= kMaxMatch; ++l) {
      lengthStep_[l] = MakeStep(symbolPrice_[MatchSymbol(l)], l, 0);
    }
    symbolsSincePrices_ = 0;
  }

  // Offers the steps from position pos + i: a literal, and every length of every match.
  void Relax(std::uint32_t pos, unsigned i, const Match* matches, unsigned count, unsigned& reach) {
    const std::uint32_t base = PriceOf(steps_[i]);
    Step* const from = &steps_[i];
    from[1] = std::min(from[1], MakeStep(base + symbolPrice_[finder_.ByteAt(pos + i)], 1, 0));
    unsigned length = kMinMatch;
    for (unsigned m = 0; m < count; ++m) {
      const Match match = matches[m];
      // Price and distance are the same for every length of this match; no field carries
      // into the next, as a length or a distance fits its 16 bits and a price its 32.
      const Step distanceStep =
          MakeStep(base + positionPrice_[(match.distance - 1u) >> 6], 0, match.distance);
      for (; length <= match.length; ++length) {
        from[length] = std::min(from[length], distanceStep + lengthStep_[length]);
      }
    }
    reach = std::max(reach, i + (count > 0 ? matches[count - 1].length : 1u));
  }

  // Codes the cheapest path from `pos` to pos + target, found backwards from its end.
  void EncodePath(std::uint32_t pos, unsigned target) {
    path_.clear();
    for (unsigned at = target; at > 0; at -= LengthOf(steps_[at])) path_.push_back(steps_[at]);
    for (auto step = path_.rbegin(); step != path_.rend(); ++step) {
      const unsigned length = LengthOf(*step);
      if (length == 1) {
        EncodeLiteral(pos);
      } else {
        EncodeMatch(out_, {static_cast<std::uint16_t>(length),
                           static_cast<std::uint16_t>(DistanceOf(*step))});
        ++symbolsSincePrices_;
      }
      pos += length;
    }
  }

  void EncodeLiteral(std::uint32_t pos) {
    out_.EncodeChar(finder_.ByteAt(pos));
    ++symbolsSincePrices_;
  }

  MatchFinder finder_;
  SymbolEncoder out_;
  GreedyMeasure greedy_;
  std::uint64_t greedySize_ = 0;
  std::vector<Step> steps_;
  std::vector<Step> path_;
  std::uint16_t symbolPrice_[kNumSymbols];
  std::uint16_t positionPrice_[64];
  Step lengthStep_[kMaxMatch + 1] = {};
  unsigned symbolsSincePrices_ = kRepriceInterval;  // prices are read before the first symbol
};

}  // namespace

void LzhEncoder::Encode(std::uint32_t length, ByteSource& source, ByteSink& sink) {
  if (parsing_ == Parsing::kGreedy) {
    auto finder = std::make_unique<MatchFinder>(source, length);
    SymbolEncoder out(sink);
    size_ = greedySize_ = EncodeGreedily(*finder, out);
    return;
  }
  // About 400 KiB of window, trees and stretch: on the heap, not the caller's stack.
  auto parser = std::make_unique<OptimalParser>(source, length, sink);
  parser->Run();
  size_ = parser->Size();
  greedySize_ = parser->GreedySize();
}

}  // namespace setup
