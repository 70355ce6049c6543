// Encodes data as an LZHUF bit stream that LzhDecoder reads back exactly.
//
// The usual parsing is cost-based: within a stretch of the input the encoder finds the cheapest
// chain of literals and matches by the code lengths the adaptive code has at the start of the
// stretch and the fixed lengths of the offset code, rather than taking the longest match at
// every step. The window and the longest match are those of the format, 4096 and 60 bytes.
//
// Greedy parsing (the longest match at every step, from its nearest source) is the yardstick:
// while parsing by cost, the encoder also works out, without writing it, how long the greedy
// stream of the same input would be. A caller that holds the input can encode it again greedily
// when that is shorter, so that its result is never longer than the greedy one.
#pragma once

#include <cstdint>

#include "lzh/byte_stream.h"

namespace setup {

class LzhEncoder {
 public:
  enum class Parsing { kCostBased, kGreedy };

  explicit LzhEncoder(Parsing parsing = Parsing::kCostBased) : parsing_(parsing) {}

  // Reads exactly `length` bytes from `source` and writes their bit stream to `sink`, padded
  // with zero bits to a whole byte. Throws SetupError when `source` ends early, or whatever
  // `source` or `sink` throws. Memory use does not depend on `length`.
  void Encode(std::uint32_t length, lzh::ByteSource& source, lzh::ByteSink& sink);

  // After Encode: the bytes it wrote, and the bytes a greedy parse of the same input writes
  // (the same figure for greedy parsing).
  std::uint64_t Size() const { return size_; }
  std::uint64_t GreedySize() const { return greedySize_; }

 private:
  Parsing parsing_;
  std::uint64_t size_ = 0;
  std::uint64_t greedySize_ = 0;
};

}  // namespace setup
