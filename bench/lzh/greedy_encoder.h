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

// Greedy over byte trees that grow at their leaves, in a window 60 bytes short of the ring:
// among matches of equal length it takes a farther source where the original encoder did.
// It gives the reference vectors' match lengths exactly and their sizes to within 0.3% (0.23%
// longer on text_big and bin_big): the yardstick for the size of the original encoder's output
// on inputs it did not make.
std::vector<std::uint8_t> EncodeGreedyLeafTrees(std::span<const std::uint8_t> data);

}  // namespace setup::bench
