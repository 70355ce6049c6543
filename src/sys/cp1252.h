// Texts of the system are single-byte Windows-1252. Sources are UTF-8, so German literals are
// converted at compile time: "Bestätigen"_cp yields the CP1252 bytes, and a literal holding a
// character that CP1252 cannot represent does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

// Unicode code points of the CP1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
inline constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The CP1252 byte of a code point, or -1 when CP1252 has no such character.
constexpr int Cp1252FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // The five bytes CP1252 leaves unassigned stand for the C1 controls of the same number.
  if (cp >= 0x80 && cp < 0xA0 && kCp1252High[cp - 0x80] == 0) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] != 0 && kCp1252High[i] == cp) return 0x80 + i;
  }
  return -1;
}

// The code point of a CP1252 byte; the unassigned bytes map to themselves as Windows does.
constexpr char32_t CodePointFromCp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0) return kCp1252High[b - 0x80];
  return b;
}

// Decodes one UTF-8 sequence at s[i], advancing i. Returns 0xFFFFFFFF for malformed input.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFFFFFF;
  }
  // A sequence cut short ends before the first byte that does not continue it, or at the end of
  // the text: it takes no other character's byte along, and a damaged last character reads the
  // same whether or not more text is added behind it.
  for (int k = 1; k <= extra; ++k) {
    const auto b = i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
    if ((b & 0xC0) != 0x80) {
      i += k;
      return 0xFFFFFFFF;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

template <std::size_t N>
struct Cp1252Literal {
  char bytes[N]{};
  std::size_t length = 0;

  consteval Cp1252Literal(const char (&utf8)[N]) {
    const std::string_view in(utf8, N - 1);
    std::size_t i = 0;
    while (i < in.size()) {
      const char32_t cp = DecodeUtf8(in, i);
      const int b = Cp1252FromCodePoint(cp);
      if (b < 0) throw "literal holds a character that Windows-1252 cannot represent";
      bytes[length++] = static_cast<char>(b);
    }
  }
  constexpr std::string_view view() const { return {bytes, length}; }
  operator std::string() const { return std::string(bytes, length); }
  operator std::string_view() const { return view(); }
};

template <Cp1252Literal L>
constexpr auto operator""_cp() {
  return L;
}

// Runtime conversions for the boundaries (host file names, console, journal files).
// Characters without a CP1252 form become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

}  // namespace setup
