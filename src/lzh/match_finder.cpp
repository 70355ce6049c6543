#include "lzh/match_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "sys/setup_error.h"

namespace setup::lzh {

namespace {

inline std::uint32_t Hash3(const std::uint8_t* p, unsigned bits) {
  const std::uint32_t v =
      static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  return (v * 2654435761u) >> (32 - bits);
}

inline std::uint32_t HashRun(std::uint32_t key, unsigned bits) {
  return (key * 0x9E3779B1u + 0x7F4A7C15u) >> (32 - bits);
}

// How far the strings at p and cur agree, up to limit, knowing that the first `known` bytes do.
// Eight bytes at a time where the window allows it: matches of text run to dozens of bytes.
inline unsigned CommonLength(const std::uint8_t* p, const std::uint8_t* cur, unsigned known,
                             unsigned limit) {
  unsigned len = known;
  while (len + 8 <= limit) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, p + len, 8);
    std::memcpy(&b, cur + len, 8);
    if (a != b) {
      // The first differing byte in memory order.
      if constexpr (std::endian::native == std::endian::little) {
        return len + static_cast<unsigned>(std::countr_zero(a ^ b)) / 8;
      } else {
        return len + static_cast<unsigned>(std::countl_zero(a ^ b)) / 8;
      }
    }
    len += 8;
  }
  while (len < limit && p[len] == cur[len]) ++len;
  return len;
}

}  // namespace

MatchFinder::MatchFinder(ByteSource& source, std::uint32_t length)
    : source_(source),
      end_(kRingStart + length),
      loadedEnd_(kRingStart),
      windowStart_(0),
      window_(kWindowSize),
      head_(std::size_t{1} << kHashBits, kNone),
      tree_(2 * kSlots, kNone),
      runEnd_(256 * (kMaxMatch + 1), kNone) {
  std::memset(window_.data(), ' ', kRingStart);
  Skip(kRingStart);
}

void MatchFinder::Load() {
  const std::uint32_t wanted = std::min(end_ - pos_, kMaxMatch) + pos_;
  if (loadedEnd_ - windowStart_ == window_.size()) {
    // Move the kept history to the front of the window; everything older is out of reach.
    const std::uint32_t keepFrom = pos_ > kKeep ? pos_ - static_cast<std::uint32_t>(kKeep) : 0;
    std::memmove(window_.data(), window_.data() + (keepFrom - windowStart_), loadedEnd_ - keepFrom);
    windowStart_ = keepFrom;
  }
  while (loadedEnd_ < wanted) {
    const std::size_t room =
        std::min<std::size_t>(window_.size() - (loadedEnd_ - windowStart_), end_ - loadedEnd_);
    const std::size_t got = source_.ReadSome(window_.data() + (loadedEnd_ - windowStart_), room);
    if (got == 0) throw SetupError("the input ended before its stated length");
    loadedEnd_ += static_cast<std::uint32_t>(got);
  }
}

template <bool kReport>
unsigned MatchFinder::Insert(Match* out) {
  EnsureLookahead();
  const std::uint32_t pos = pos_++;
  const unsigned limit = std::min(end_ - pos, kMaxMatch);
  // Too close to the end for a match of its own, and no later position can find it.
  if (limit < kMinMatch) return 0;

  const std::uint8_t* const cur = &window_[pos - windowStart_];
  if (cur[1] == cur[0] && cur[2] == cur[0]) return InsertRun<kReport>(pos, cur, limit, out);
  return InsertInTree<kReport>(pos, cur, Hash3(cur, kHashBits), kThreshold, limit, out);
}

template <bool kReport>
unsigned MatchFinder::InsertRun(std::uint32_t pos, const std::uint8_t* cur, unsigned limit,
                                Match* out) {
  const std::uint8_t b = cur[0];
  // How far the run goes, up to limit: eight bytes at a time, as long runs are common.
  unsigned run = kMinMatch;
  const std::uint64_t pattern = b * 0x0101010101010101u;
  while (run + 8 <= limit) {
    std::uint64_t v;
    std::memcpy(&v, cur + run, 8);
    if (v != pattern) break;
    run += 8;
  }
  while (run < limit && cur[run] == b) ++run;
  const bool inRun = pos > 0 && cur[-1] == b;
  std::uint32_t* const ends = &runEnd_[b * (kMaxMatch + 1)];
  unsigned found = 0;
  if (inRun) {
    // The string one position back is one b longer: the nearest source there can be.
    if constexpr (kReport) out[found++] = {static_cast<std::uint16_t>(run), 1};
  } else {
    // The nearest source of `l` bytes b is the last such string of the last run that long.
    for (unsigned l = kMinMatch; l <= run; ++l) {
      if (ends[l] == kNone || pos - (ends[l] - l) > kRingSize) break;
      if constexpr (kReport) {
        out[found++] = {static_cast<std::uint16_t>(l),
                        static_cast<std::uint16_t>(pos - (ends[l] - l))};
      }
    }
  }
  if (run < limit && ends[kMinMatch] != pos + run) {
    // The first position of this run that sees its end: from now on, the run is the nearest
    // source of every string of up to its length of b. A run seen only from its middle was at
    // least kMaxMatch long (its earlier positions saw no end within their limit).
    const unsigned longest = inRun ? kMaxMatch : run;
    for (unsigned l = kMinMatch; l <= longest; ++l) ends[l] = pos + run;
  }
  // A match of the whole limit cannot be bettered, and no later string begins with the same
  // run followed by the same byte, so the position needs no tree.
  if (run == limit) return found;
  // Longer matches come only from strings with exactly this run followed by the same byte:
  // they have a tree of their own.
  const std::uint32_t key = static_cast<std::uint32_t>(b) << 16 | cur[run] << 8 | run;
  const unsigned more =
      InsertInTree<kReport>(pos, cur, HashRun(key, kHashBits), run, limit, out + found);
  if constexpr (kReport) {
    // A tree's first match may come from the source already reported for the run's length.
    if (more > 0 && found > 0 && out[found - 1].distance == out[found].distance) {
      std::copy(out + found, out + found + more, out + found - 1);
      --found;
    }
  }
  return found + more;
}

template <bool kReport>
unsigned MatchFinder::InsertInTree(std::uint32_t pos, const std::uint8_t* cur, std::uint32_t hash,
                                   unsigned known, unsigned limit, Match* out) {
  std::uint32_t* const heads = &head_[hash];
  std::uint32_t candidate = *heads;
  *heads = pos;

  // The new position becomes the root; the old tree is split into the strings smaller than
  // its string (hung on its left) and the larger ones (on its right).
  std::uint32_t* smaller = &tree_[2 * (pos % kSlots)];
  std::uint32_t* larger = smaller + 1;
  unsigned smallerLength = 0;  // common prefix of the string and everything on the left side
  unsigned largerLength = 0;
  unsigned best = known;
  unsigned found = 0;
  for (unsigned depth = kMaxDepth;; --depth) {
    if (candidate == kNone || pos - candidate > kRingSize || depth == 0) {
      *smaller = *larger = kNone;
      break;
    }
    const std::uint8_t* const p = &window_[candidate - windowStart_];
    std::uint32_t* const children = &tree_[2 * (candidate % kSlots)];
    const unsigned len = CommonLength(p, cur, std::min(smallerLength, largerLength), limit);
    if (len > best) {
      best = len;
      if constexpr (kReport) {
        out[found++] = {static_cast<std::uint16_t>(len),
                        static_cast<std::uint16_t>(pos - candidate)};
      }
      if (len == limit) {
        // Equal as far as it can be compared: the new position takes the old one's place.
        *smaller = children[0];
        *larger = children[1];
        break;
      }
    }
    if (p[len] < cur[len]) {
      *smaller = candidate;
      smaller = &children[1];
      candidate = *smaller;
      smallerLength = len;
    } else {
      *larger = candidate;
      larger = &children[0];
      candidate = *larger;
      largerLength = len;
    }
  }
  return found;
}

unsigned MatchFinder::FindMatches(Match* out) { return Insert<true>(out); }

void MatchFinder::Skip(std::uint32_t count) {
  while (count-- > 0) Insert<false>(nullptr);
}

}  // namespace setup::lzh
