// Greedy parsing, for comparison with LzhEncoder's cost-based parsing: the longest match at
// every step, coded with the same symbol coder, so the streams are valid and comparable.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace setup::bench {

// Greedy over the product's match finder (hashed trees, bounded search).
std::vector<std::uint8_t> EncodeGreedy(std::span<const std::uint8_t> data);

// Greedy over one binary search tree per first byte with an unbounded search: how the format's
// original encoder parsed, and the speed LzhEncoder is held to.
std::vector<std::uint8_t> EncodeGreedyByteTrees(std::span<const std::uint8_t> data);

}  // namespace setup::bench
