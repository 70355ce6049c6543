#include "app/ini_encoding.h"

#include "sys/cp1252.h"

namespace setup {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

char Cp1252Char(char32_t cp) {
  const int b = cp == 0xFFFFFFFF ? -1 : Cp1252FromCodePoint(cp);
  return b < 0 ? '?' : static_cast<char>(b);
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, DecodedIniText& out) {
  const auto unitAt = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::size_t i = kUtf16LeMark.size();
  // A last odd byte is no character.
  while (i + 1 < bytes.size()) {
    out.starts.push_back(i);
    char32_t cp = unitAt(i);
    i += 2;
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < bytes.size()) {
      const char32_t low = unitAt(i);
      if (low >= 0xDC00 && low < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    out.text.push_back(Cp1252Char(cp));
  }
  // The text ends after its last whole unit: a damaged file's odd last byte stays behind
  // anything appended, so the appended units keep their alignment.
  out.starts.push_back(i);
}

void DecodeUtf8Text(std::string_view bytes, DecodedIniText& out) {
  std::size_t i = kUtf8Mark.size();
  while (i < bytes.size()) {
    out.starts.push_back(i);
    out.text.push_back(Cp1252Char(DecodeUtf8(bytes, i)));
  }
  out.starts.push_back(bytes.size());
}

std::string Encode(std::string_view cp1252, TextEncoding encoding) {
  if (encoding == TextEncoding::kAnsi) return std::string(cp1252);
  if (encoding == TextEncoding::kUtf8) return Cp1252ToUtf8(cp1252);
  std::string out;
  out.reserve(cp1252.size() * 2);
  for (char c : cp1252) {
    const char32_t cp = CodePointFromCp1252(static_cast<unsigned char>(c));
    const char high = static_cast<char>(cp >> 8);
    const char low = static_cast<char>(cp & 0xFF);
    if (encoding == TextEncoding::kUtf16Be) {
      out.push_back(high);
      out.push_back(low);
    } else {
      out.push_back(low);
      out.push_back(high);
    }
  }
  return out;
}

}  // namespace

DecodedIniText DecodeIniText(std::string_view bytes) {
  DecodedIniText out;
  if (bytes.starts_with(kUtf16LeMark)) {
    out.encoding = TextEncoding::kUtf16Le;
    DecodeUtf16(bytes, false, out);
  } else if (bytes.starts_with(kUtf16BeMark)) {
    out.encoding = TextEncoding::kUtf16Be;
    DecodeUtf16(bytes, true, out);
  } else if (bytes.starts_with(kUtf8Mark)) {
    out.encoding = TextEncoding::kUtf8;
    DecodeUtf8Text(bytes, out);
  }
  return out;
}

std::string EncodeIniEdit(std::string_view original, const DecodedIniText& decoded,
                          std::string_view changed, const IniEdit& edit) {
  if (decoded.encoding == TextEncoding::kAnsi) return std::string(changed);
  // Only a beginning is kept, never an end: what follows the kept bytes is then either a
  // character encoded here, which starts as no undecodable sequence continues, or the line end
  // after the edit, so a kept sequence decodes as before.
  std::size_t kept = 0;
  const std::size_t common = edit.removed < edit.inserted ? edit.removed : edit.inserted;
  while (kept < common && decoded.text[edit.at + kept] == changed[edit.at + kept]) ++kept;
  std::string out(original.substr(0, decoded.starts[edit.at + kept]));
  out += Encode(changed.substr(edit.at + kept, edit.inserted - kept), decoded.encoding);
  out += original.substr(decoded.starts[edit.at + edit.removed]);
  return out;
}

}  // namespace setup
