/*
 * Changes letter case byte by byte. The ASCII pair touches only a–z and A–Z. The CP1252 pair also
 * maps the western accented letters, with each direction the inverse of the other. SameTextNoCase
 * compares the upper-case forms, so it agrees with keys made by UpperCp1252.
 */
#include "sys/text_case.h"

namespace setup {

std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

std::string LowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

char UpperCp1252(char c) {
  // Unsigned, so that bytes above 0x7F compare as 128–255 rather than as negative values.
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
  // 0xE0–0xFE map to 0xC0–0xDE. 0xF7 is left alone, as is its counterpart 0xD7 in LowerCp1252,
  // which keeps the two functions inverse.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
  // These letters have upper-case forms that do not lie 0x20 below them.
  switch (b) {
    case 0x9A:
      return static_cast<char>(0x8A);  // š
    case 0x9C:
      return static_cast<char>(0x8C);  // œ
    case 0x9E:
      return static_cast<char>(0x8E);  // ž
    case 0xFF:
      return static_cast<char>(0x9F);  // ÿ
    default:
      return c;
  }
}

char LowerCp1252(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
  switch (b) {
    case 0x8A:
      return static_cast<char>(0x9A);
    case 0x8C:
      return static_cast<char>(0x9C);
    case 0x8E:
      return static_cast<char>(0x9E);
    case 0x9F:
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

std::string UpperCp1252(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperCp1252(c);
  return r;
}

std::string LowerCp1252(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerCp1252(c);
  return r;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  // CP1252 has one byte per character, so texts of different lengths can never match. "ä" matches
  // "Ä" because 0xE4 upper-cases to 0xC4.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperCp1252(a[i]) != UpperCp1252(b[i])) return false;
  }
  return true;
}

}  // namespace setup
