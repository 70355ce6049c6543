#include "lzh/match_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lzh/memory_streams.h"
#include "test_data.h"

namespace setup::lzh {
namespace {

using test::Bytes;

// What the finder must report at `pos` of `stream` (the ring's leading spaces, then the input):
// for every length, the nearest source within the window, found by trying every distance; one
// entry per run of lengths that share their nearest source, at the longest of them.
std::vector<Match> NearestSources(const Bytes& stream, std::uint32_t pos) {
  const unsigned limit = std::min<std::size_t>(stream.size() - pos, kMaxMatch);
  std::vector<unsigned> nearest(limit + 1, 0);
  for (unsigned distance = 1; distance <= std::min(pos, kRingSize); ++distance) {
    unsigned len = 0;
    while (len < limit && stream[pos - distance + len] == stream[pos + len]) ++len;
    for (unsigned l = kMinMatch; l <= len; ++l) {
      if (nearest[l] == 0) nearest[l] = distance;
    }
  }
  std::vector<Match> matches;
  for (unsigned l = kMinMatch; l <= limit && nearest[l] != 0; ++l) {
    if (l == limit || nearest[l + 1] != nearest[l]) {
      matches.push_back({static_cast<std::uint16_t>(l), static_cast<std::uint16_t>(nearest[l])});
    }
  }
  return matches;
}

Bytes Repeated(std::uint8_t byte, std::size_t length) { return Bytes(length, byte); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Letters that never repeat a run of the other bytes.
Bytes Letters(std::size_t size, std::uint32_t seed) {
  Bytes out = test::RandomBytes(size, seed);
  for (std::uint8_t& b : out) b = static_cast<std::uint8_t>('a' + b % 20);
  return out;
}

// Runs of a few bytes of every length up to past the longest match, each followed by one of a
// few bytes, so that runs of the same length and follower recur.
Bytes RunsOfEveryLength(std::uint32_t seed, std::size_t count) {
  const Bytes noise = test::RandomBytes(3 * count, seed);
  const std::uint8_t bytes[] = {0, 0, 0xFF, ' ', 0x90};
  Bytes out;
  for (std::size_t i = 0; i < count; ++i) {
    const Bytes run = Repeated(bytes[noise[3 * i] % 5], 1 + noise[3 * i + 1] % 70);
    out.insert(out.end(), run.begin(), run.end());
    out.push_back(static_cast<std::uint8_t>(noise[3 * i + 2] % 4));
  }
  return out;
}

// Every position's matches are the nearest source of every length: what the cost-based parse
// weighs, beyond the longest match that the comparison with greedy parsing checks.
TEST(MatchFinder, ReportsTheNearestSourceOfEveryLength) {
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"runs of every length", RunsOfEveryLength(1, 600)},
      // Spaces continue the ring's leading spaces; runs of them end at every distance from it.
      {"spaces first",
       Join({Repeated(' ', 70), {'x'}, Repeated(' ', 3), {'y'}, Repeated(' ', 59), {'x'}})},
      // A long run's last sources lie beyond the window when the same run comes again.
      {"run again past the window", Join({Repeated(0, 80),
                                          {1},
                                          test::RandomBytes(4100, 2),
                                          Repeated(0, 5),
                                          {1},
                                          Repeated(0, 80),
                                          {1}})},
      // The last run of 5s lies exactly at the window's far end, the last run of 6s just beyond.
      {"runs at the window's edge", Join({{5, 5, 5, 1},
                                          Letters(4092, 3),
                                          {5, 5, 5, 2},
                                          {6, 6, 6, 1},
                                          Letters(4093, 4),
                                          {6, 6, 6, 2}})},
      // Zeros: a search that looked past the input's end would find more of them there.
      {"runs cut by the end", Join({Repeated(0, 10), {1}, Repeated(0, 26)})},
      {"three equal bytes", Join({{5, 5, 5, 6, 5, 5, 5, 5, 6, 5, 5, 5}})},
      {"text", test::GermanText(5000)},
      {"binary", test::StructuredBinary(5000)},
  };
  for (const auto& c : cases) {
    SpanSource source(c.data);
    MatchFinder finder(source, static_cast<std::uint32_t>(c.data.size()));
    const Bytes stream = Join({Repeated(' ', kRingStart), c.data});
    Match found[MatchFinder::kMaxMatches];
    while (finder.Position() < finder.End()) {
      const std::uint32_t pos = finder.Position();
      const unsigned count = finder.FindMatches(found);
      const std::vector<Match> expected = NearestSources(stream, pos);
      ASSERT_EQ(count, expected.size()) << c.name << " at " << pos - kRingStart;
      for (unsigned i = 0; i < count; ++i) {
        ASSERT_EQ(found[i].length, expected[i].length) << c.name << " at " << pos - kRingStart;
        ASSERT_EQ(found[i].distance, expected[i].distance) << c.name << " at " << pos - kRingStart;
      }
    }
  }
}

}  // namespace
}  // namespace setup::lzh
