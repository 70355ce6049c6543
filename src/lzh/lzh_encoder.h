// Encodes data as an LZHUF bit stream that LzhDecoder reads back exactly.
//
// Parsing is cost-based: within a stretch of the input the encoder finds the cheapest chain of
// literals and matches by the present code lengths of the adaptive code and the fixed lengths
// of the offset code, rather than taking the longest match at every step. The window and the
// longest match are those of the format, 4096 and 60 bytes.
#pragma once

#include <cstdint>

#include "lzh/byte_stream.h"

namespace setup {

class LzhEncoder {
 public:
  // Reads exactly `length` bytes from `source` and writes their bit stream to `sink`, padded
  // with zero bits to a whole byte. Throws SetupError when `source` ends early, or whatever
  // `source` or `sink` throws. Memory use does not depend on `length`.
  void Encode(std::uint32_t length, lzh::ByteSource& source, lzh::ByteSink& sink);
};

}  // namespace setup
