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
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

struct Step {
  std::uint32_t price;     // bits to reach this position from the start of the stretch
  std::uint16_t length;    // length of the step that reaches it: 1 for a literal
  std::uint16_t distance;  // the match's distance, for a match
};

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

      // No choice to weigh: a literal, or a match as long as a match can be here.
      if (count == 0) {
        EncodeLiteral(pos);
        ++pos;
        continue;
      }
      const Match longest = matches[count - 1];
      if (longest.length == std::min<std::uint32_t>(kMaxMatch, finder_.End() - pos)) {
        EncodeMatch(longest);
        finder_.Skip(longest.length - 1u);
        pos += longest.length;
        continue;
      }

      // Cheapest path through the stretch. `reach` is the farthest position any step reaches;
      // where the loop catches up with it, every path runs through that position.
      steps_[0] = {0, 0, 0};
      unsigned reach = 0;
      unsigned i = 0;
      for (;;) {
        Relax(pos, i, matches, count, reach);
        ++i;
        if (i == reach || i >= kMaxStretch || pos + i >= finder_.End()) break;
        count = finder_.FindMatches(matches);
        if (count > 0 && matches[count - 1].length ==
                             std::min<std::uint32_t>(kMaxMatch, finder_.End() - (pos + i))) {
          // A longest possible match: end the stretch here and take it next.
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
  void Reprice() {
    out_.SymbolLengths(symbolPrice_);
    symbolsSincePrices_ = 0;
  }

  // Offers the steps from position pos + i: a literal, and every length of every match.
  void Relax(std::uint32_t pos, unsigned i, const Match* matches, unsigned count, unsigned& reach) {
    const std::uint32_t base = steps_[i].price;
    auto offer = [&](unsigned to, std::uint32_t price, unsigned length, unsigned distance) {
      while (reach < to) steps_[++reach].price = kInfinite;
      if (price < steps_[to].price) {
        steps_[to] = {price, static_cast<std::uint16_t>(length),
                      static_cast<std::uint16_t>(distance)};
      }
    };
    offer(i + 1, base + symbolPrice_[finder_.ByteAt(pos + i)], 1, 0);
    unsigned length = kMinMatch;
    for (unsigned m = 0; m < count; ++m) {
      const Match match = matches[m];
      const std::uint32_t distancePrice = base + positionPrice_[(match.distance - 1u) >> 6];
      for (; length <= match.length; ++length) {
        offer(i + length, distancePrice + symbolPrice_[MatchSymbol(length)], length,
              match.distance);
      }
    }
  }

  // Codes the cheapest path from `pos` to pos + target, found backwards from its end.
  void EncodePath(std::uint32_t pos, unsigned target) {
    path_.clear();
    for (unsigned at = target; at > 0; at -= steps_[at].length) path_.push_back(steps_[at]);
    for (auto step = path_.rbegin(); step != path_.rend(); ++step) {
      if (step->length == 1) {
        EncodeLiteral(pos);
      } else {
        EncodeMatch({step->length, step->distance});
      }
      pos += step->length;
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
  unsigned symbolsSincePrices_ = kRepriceInterval;  // prices are read before the first symbol
};

}  // namespace

void LzhEncoder::Encode(std::uint32_t length, ByteSource& source, ByteSink& sink) {
  // About 400 KiB of window, tree and stretch: on the heap, not the caller's stack.
  auto parser = std::make_unique<OptimalParser>(source, length, sink);
  parser->Run();
}

}  // namespace setup
