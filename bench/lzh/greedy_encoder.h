// Greedy parsing, for comparison with LzhEncoder's cost-based parsing: the longest match at
// every step, from its nearest source, coded with the same symbol coder, so the streams are
// valid and comparable.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace setup::bench {

// LzhEncoder's own greedy parsing, over its match finder (trees by a hash of three bytes).
std::vector<std::uint8_t> EncodeGreedy(std::span<const std::uint8_t> data);

// Greedy over one binary search tree per first byte with an unbounded search: how the format's
// original encoder parsed, and the speed LzhEncoder is held to.
std::vector<std::uint8_t> EncodeGreedyByteTrees(std::span<const std::uint8_t> data);

}  // namespace setup::bench
