/*
 * Decodes the bytes of a Setup.lst into Windows-1252 text for the medium check and reports what
 * Setup would misread. The encoding is chosen by byte-order mark, then by a NUL count for UTF-16
 * without a mark, then by UTF-8 validity when the list is a source list. Decoder collects the text
 * and each character problem with its offset in that text. DecodeListText then scans each line for
 * NULs and unassigned bytes, turns the collected offsets into lines with LineOfOffset, and puts
 * the first-line warnings ahead of all other findings.
 */
#include "medium/list_text.h"

#include <cstdio>

#include "app/ini_text.h"
#include "sys/cp1252.h"

namespace setup::medium {

namespace {

// beyondAscii is set by any byte from 0x80 up. Pure ASCII is valid UTF-8 but leaves it false, so
// the caller asks for both. DecodeUtf8 advances i, and 0xFFFFFFFF marks a malformed sequence.
bool IsValidUtf8(std::string_view s, bool& beyondAscii) {
  beyondAscii = false;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) beyondAscii = true;
    const char32_t cp = DecodeUtf8(s, i);
    if (cp == 0xFFFFFFFF || cp > 0x10FFFF) return false;
  }
  return true;
}

// UTF-16 without a mark: a text of mostly ASCII characters has a NUL in every other byte.
bool LooksLikeUtf16(std::string_view s, bool& bigEndian) {
  // At least two code units and an even number of bytes are needed.
  if (s.size() < 4 || s.size() % 2 != 0) return false;
  std::size_t evenNul = 0, oddNul = 0;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    evenNul += s[i] == '\0';
    oddNul += s[i + 1] == '\0';
  }
  const std::size_t units = s.size() / 2;
  // E.g. "A\0B\0" has 2 NULs at odd positions and 0 at even ones, so it is little-endian. Since
  // 2*2 > 2 units, it counts as UTF-16.
  bigEndian = evenNul > oddNul;
  return (evenNul > oddNul ? evenNul : oddNul) * 2 > units;
}

std::string CodePointName(char32_t cp) {
  char buffer[16];
  // E.g. 0x20AC gives "U+20AC"; the number has at least four hex digits.
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

// Collects the problems of characters with their offsets; lines are known only at the end.
struct Problem {
  // An offset into the decoded Windows-1252 text, not into the input bytes.
  std::size_t offset;
  std::string message;
};

class Decoder {
 public:
  void Put(char32_t cp) {
    // A negative result means the character has no Windows-1252 byte. A '?' stands in, so each
    // character still takes one byte and later offsets stay right.
    const int b = Cp1252FromCodePoint(cp);
    if (b < 0) {
      problems_.push_back({text_.size(), "the character " + CodePointName(cp) +
                                             " cannot be stored in Windows-1252"});
      text_ += '?';
    } else {
      text_ += static_cast<char>(b);
    }
  }
  // Recorded at the current end of the text, that is, before the byte the caller appends next.
  void Malformed(const std::string& what) { problems_.push_back({text_.size(), what}); }
  std::string& text() { return text_; }
  std::vector<Problem>& problems() { return problems_; }

 private:
  std::string text_;
  std::vector<Problem> problems_;
};

void DecodeUtf8Into(std::string_view s, Decoder& out) {
  for (std::size_t i = 0; i < s.size();) {
    const char32_t cp = DecodeUtf8(s, i);
    if (cp == 0xFFFFFFFF || cp > 0x10FFFF) {
      out.Malformed("malformed UTF-8");
      // One '?' for each malformed sequence, keeping the text's offsets in step.
      out.text() += '?';
    } else {
      out.Put(cp);
    }
  }
}

void DecodeUtf16Into(std::string_view s, bool bigEndian, Decoder& out) {
  auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(s[i]);
    const auto b = static_cast<unsigned char>(s[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    char32_t cp = unit(i);
    // A high surrogate is combined only with a following low surrogate; otherwise the unit goes to
    // Put unchanged.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < s.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // E.g. D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    out.Put(cp);
  }
  // The loop skips a trailing odd byte, so it is reported here at the end of the text.
  if (s.size() % 2 != 0) out.Malformed("UTF-16 text with an odd number of bytes");
}

bool IsUnassignedCp1252(unsigned char b) {
  // These five byte values have no character in Windows-1252.
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

}  // namespace

int LineOfOffset(std::string_view text, std::size_t offset) {
  const std::vector<IniTextLine> lines = SplitIniLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t next =
        static_cast<std::size_t>(lines[i].end.data() - text.data()) + lines[i].end.size();
    if (offset < next) return static_cast<int>(i) + 1;
  }
  return lines.empty() ? 1 : static_cast<int>(lines.size());
}

ListText DecodeListText(std::string_view bytes, const std::string& file, bool utf8Source) {
  ListText result;
  Decoder decoder;
  std::vector<Finding> warnings;
  auto warnFirstLine = [&](const std::string& message) {
    warnings.push_back({file, 1, Severity::kWarning, message});
  };
  bool bigEndian = false;
  bool beyondAscii = false;
  bool utf8Like = false;
  // FE FF means big-endian and FF FE little-endian. Decoding starts after the mark.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    result.encoding = ListEncoding::kUtf16;
    DecodeUtf16Into(bytes.substr(2), bytes[0] == '\xFE', decoder);
    warnFirstLine(
        "the file is UTF-16 text; Setup reads it by its byte-order mark, but Setup.lst is meant "
        "to be Windows-1252 text");
  } else if (bytes.starts_with("\xEF\xBB\xBF")) {
    result.encoding = ListEncoding::kUtf8Bom;
    DecodeUtf8Into(bytes.substr(3), decoder);
    warnFirstLine(
        "the file starts with a UTF-8 byte-order mark; Setup reads it as UTF-8, but Setup.lst is "
        "meant to be Windows-1252 text without a mark");
  } else if (LooksLikeUtf16(bytes, bigEndian)) {
    // Without the mark the reader takes the bytes for Windows-1252 and every name ends at the
    // NUL after its first letter. The rest of the check reads the text as meant, so that its
    // other findings still say something.
    result.encoding = ListEncoding::kUtf16;
    DecodeUtf16Into(bytes, bigEndian, decoder);
    // A source list is converted anyway; only a medium's list is read by Setup as it stands.
    if (!utf8Source) {
      result.findings.push_back(
          {file, 1, Severity::kError,
           "the file is UTF-16 text without a byte-order mark: Setup reads it as Windows-1252 "
           "and finds nothing in it"});
    }
  } else if ((utf8Like = IsValidUtf8(bytes, beyondAscii) && beyondAscii) && utf8Source) {
    result.encoding = ListEncoding::kUtf8;
    DecodeUtf8Into(bytes, decoder);
  } else {
    // The bytes are kept as they are, as Windows-1252 text.
    decoder.text().assign(bytes);
  }
  result.text = std::move(decoder.text());
  const std::string& text = result.text;

  // Per line, the first NUL and the first unassigned byte are enough to find them.
  const std::vector<IniTextLine> lines = SplitIniLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i].text;
    const int number = static_cast<int>(i) + 1;
    // One finding per line, however many NULs the line holds.
    if (line.find('\0') != std::string_view::npos) {
      result.findings.push_back({file, number, Severity::kError,
                                 "a NUL character: the line is cut there when it is read"});
    }
    for (const char c : line) {
      if (IsUnassignedCp1252(static_cast<unsigned char>(c))) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
        result.findings.push_back(
            {file, number, Severity::kError,
             std::string("the byte ") + hex + " is no character of Windows-1252"});
        // Only the first unassigned byte of a line is reported.
        break;
      }
    }
  }
  // Decoder problems are mapped to lines only now that the whole text exists, and they follow the
  // per-line findings.
  for (const Problem& p : decoder.problems()) {
    result.findings.push_back({file, LineOfOffset(text, p.offset), Severity::kError, p.message});
  }
  // Only the branch that keeps the bytes as they are can trigger this warning.
  if (result.encoding == ListEncoding::kCp1252 && utf8Like) {
    warnFirstLine(
        "the file looks like UTF-8 text; Setup reads it as Windows-1252, so \"ü\" shows as "
        "\"Ã¼\"");
  }
  // The first-line warnings go ahead of all errors, in the order in which they were made.
  result.findings.insert(result.findings.begin(), warnings.begin(), warnings.end());
  return result;
}

}  // namespace setup::medium
