// The decoder's own error: it can only fail for want of memory for its tables.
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

}  // namespace setup
