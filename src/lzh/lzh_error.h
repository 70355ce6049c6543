// The decoder's own errors: no memory for its tables, or a stream that needs more input than
// there is.
#pragma once

#include <string>

#include "sys/setup_error.h"

namespace setup {

class ElzhException : public SetupError {
 public:
  explicit ElzhException(const std::string& message) : SetupError(message) {}
};

inline constexpr const char kLzhNoMemoryMessage[] = "LZH : Cannot get memory for dictionary tables";
// Kept for completeness of the decoder's messages: the tables are released by `delete`, which
// cannot fail, so no path raises it.
inline constexpr const char kLzhFreeErrorMessage[] =
    "LZH : Error freeing memory for dictionary tables";

inline constexpr const char kLzhStreamEndedMessage[] =
    "LZH : The compressed data ends before the stated length";

// The stream needs bits after the end of its input: it was cut short, or its stated length is
// larger than it holds.
class ElzhStreamEnded : public ElzhException {
 public:
  ElzhStreamEnded() : ElzhException(kLzhStreamEndedMessage) {}
};

}  // namespace setup
