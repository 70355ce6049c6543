// Numbers as text without the C library's printf family: Setup.exe uses only whole numbers, and
// MinGW's printf brings its whole floating-point formatting with it.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace setup {

// `value` in the given base, upper-case digits, with leading zeros up to `width` digits
// (a negative number keeps its sign in front of the zeros).
inline std::string PaddedNumber(std::int64_t value, int width = 1, int base = 10) {
  char digits[72];
  const bool negative = value < 0;
  const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                           : static_cast<std::uint64_t>(value);
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
  std::string text(digits, end);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (text.size() < static_cast<std::size_t>(width)) text.insert(0, width - text.size(), '0');
  if (negative) text.insert(0, 1, '-');
  return text;
}

}  // namespace setup
