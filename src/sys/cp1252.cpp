/*
 * Converts whole texts between UTF-8 and Windows-1252 at run time, one character at a time, with
 * the header's table and decoder.
 */
#include "sys/cp1252.h"

namespace setup {

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // DecodeUtf8 advances i itself; its 0xFFFFFFFF for malformed input has no CP1252 byte and
    // becomes '?'.
    const int b = Cp1252FromCodePoint(DecodeUtf8(utf8, i));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  // Bytes from 0x80 up take two or three UTF-8 bytes; an eighth more is a guess.
  out.reserve(cp1252.size() + cp1252.size() / 8);
  for (char c : cp1252) {
    const char32_t cp = CodePointFromCp1252(static_cast<unsigned char>(c));
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Three bytes always suffice: the highest code point CP1252 maps to is 0x2122.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace setup
