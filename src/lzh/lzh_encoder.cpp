#include "lzh/lzh_encoder.h"

#include <algorithm>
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
constexpr unsigned kNiceLength = 32;
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// The cheapest known way to reach a position of the stretch, packed into one number so that
// keeping the cheaper of two is a plain minimum without a branch: the price in bits to get
// there from the start of the stretch in the upper half, then the length of the last step (1
// for a literal) and the match's distance.
using Step = std::uint64_t;

constexpr Step MakeStep(std::uint32_t price, unsigned length, unsigned distance) {
  return static_cast<Step>(price) << 32 | length << 16 | distance;
}
constexpr std::uint32_t PriceOf(Step s) { return static_cast<std::uint32_t>(s >> 32); }
constexpr unsigned LengthOf(Step s) { return static_cast<unsigned>(s >> 16) & 0xFFFF; }
constexpr unsigned DistanceOf(Step s) { return static_cast<unsigned>(s) & 0xFFFF; }
constexpr Step kUnreached = MakeStep(kInfinite, 0, 0);

class OptimalParser {
 public:
  OptimalParser(ByteSource& source, std::uint32_t length, ByteSink& sink)
      : finder_(source, length), out_(sink), steps_(kMaxStretch + kMaxMatch + 1) {
    for (unsigned offset = 0; offset < kRingSize; offset += 64) {
      positionPrice_[offset >> 6] = static_cast<std::uint8_t>(PositionCodeBits(offset));
    }
  }

  void Run() {
    std::uint32_t pos = finder_.Position();
    Match matches[MatchFinder::kMaxMatches];
    unsigned count = 0;
    bool pending = false;  // `matches` already holds those of `pos`
    while (pos < finder_.End()) {
      if (symbolsSincePrices_ >= kRepriceInterval) Reprice();
      if (!pending) count = finder_.FindMatches(matches);
      pending = false;

      // Nothing to weigh: a literal, or a match long enough to take as it is.
      if (count == 0) {
        EncodeLiteral(pos);
        ++pos;
        continue;
      }
      const Match longest = matches[count - 1];
      if (TakeAtOnce(longest, pos)) {
        EncodeMatch(longest);
        finder_.Skip(longest.length - 1u);
        pos += longest.length;
        continue;
      }

      // Cheapest path through the stretch. `reach` is the farthest position any step reaches;
      // where the loop catches up with it, every path runs through that position.
      steps_[0] = MakeStep(0, 0, 0);
      std::fill(&steps_[1], &steps_[1 + kMaxMatch], kUnreached);
      unsigned reach = 0;
      unsigned i = 0;
      for (;;) {
        Relax(pos, i, matches, count, reach);
        ++i;
        // Nothing before i reaches past i - 1 + kMaxMatch.
        steps_[i + kMaxMatch] = kUnreached;
        if (i == reach || i >= kMaxStretch || pos + i >= finder_.End()) break;
        count = finder_.FindMatches(matches);
        if (count > 0 && TakeAtOnce(matches[count - 1], pos + i)) {
          // End the stretch here and take that match next.
          pending = true;
          break;
        }
      }
      const unsigned target = pending ? i : reach;
      EncodePath(pos, target);
      pos += target;
      // The finder has covered pos .. its position; a stretch cut off at kMaxStretch may end
      // inside a match whose remaining positions it has not seen yet.
      if (finder_.Position() < pos) finder_.Skip(pos - finder_.Position());
    }
    out_.Finish();
  }

 private:
  // A match this long is taken without weighing the alternatives: they would rarely be cheaper,
  // and weighing every length of long matches is where the time of a cost-based parse goes.
  bool TakeAtOnce(Match longest, std::uint32_t pos) const {
    return longest.length >= kNiceLength || longest.length == finder_.End() - pos;
  }

  void Reprice() {
    out_.SymbolLengths(symbolPrice_);
    // The part of a match step that depends on its length alone, so that offering a length
    // costs one addition and one minimum.
    for (unsigned length = kMinMatch; length <= kMaxMatch; ++length) {
      lengthStep_[length] = MakeStep(symbolPrice_[MatchSymbol(length)], length, 0);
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
        EncodeMatch(
            {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(DistanceOf(*step))});
      }
      pos += length;
    }
  }

  void EncodeLiteral(std::uint32_t pos) {
    out_.EncodeChar(finder_.ByteAt(pos));
    ++symbolsSincePrices_;
  }

  void EncodeMatch(Match match) {
    out_.EncodeChar(MatchSymbol(match.length));
    out_.EncodePosition(match.distance - 1u);
    ++symbolsSincePrices_;
  }

  MatchFinder finder_;
  SymbolEncoder out_;
  std::vector<Step> steps_;
  std::vector<Step> path_;
  std::uint8_t symbolPrice_[kNumSymbols];
  std::uint8_t positionPrice_[64];
  Step lengthStep_[kMaxMatch + 1] = {};
  unsigned symbolsSincePrices_ = kRepriceInterval;  // prices are read before the first symbol
};

}  // namespace

void LzhEncoder::Encode(std::uint32_t length, ByteSource& source, ByteSink& sink) {
  // About 400 KiB of window, tree and stretch: on the heap, not the caller's stack.
  auto parser = std::make_unique<OptimalParser>(source, length, sink);
  parser->Run();
}

}  // namespace setup
