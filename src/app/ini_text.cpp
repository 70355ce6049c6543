#include "app/ini_text.h"

#include <array>
#include <unordered_set>

#include "sys/text_case.h"

namespace setup {

namespace {

bool IsBlank(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\v':
    case '\f':
    case '\r':
    case '\n':
    case '\x1a':  // Ctrl-Z, the DOS end-of-file mark found at the end of old files
      return true;
    default:
      return false;
  }
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// A blank inside a line: the line's own end does not count.
bool IsBlankInLine(char c) { return IsBlank(c) && !IsLineEnd(c); }

bool IsQuote(char c) { return c == '"' || c == '\''; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The upper-case form of every CP1252 byte, so that name comparisons compare bytes without a
// call per character. A constant, filled once before main.
std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) {
    table[i] = static_cast<unsigned char>(UpperCp1252(static_cast<char>(i)));
  }
  return table;
}
const std::array<unsigned char, 256> kFold = MakeFoldTable();

unsigned char Fold(char c) { return kFold[static_cast<unsigned char>(c)]; }

// SameTextNoCase over the table.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

// Walks the lines of a text. The line ends are found with the library's block search, and the
// positions of the next CR and of the next LF are kept, so that a text with only one kind of
// line end is still read in one pass.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text, std::size_t from = 0)
      : text_(text), next_(from), nextLf_(Find('\n', from)), nextCr_(Find('\r', from)) {}

  // Moves to the next line; false after the last one.
  bool Next() {
    if (next_ >= text_.size()) return false;
    start_ = next_;
    if (nextLf_ < start_) nextLf_ = Find('\n', start_);
    if (nextCr_ < start_) nextCr_ = Find('\r', start_);
    end_ = nextLf_ < nextCr_ ? nextLf_ : nextCr_;
    next_ = end_;
    if (next_ < text_.size()) {
      const bool crLf =
          text_[next_] == '\r' && next_ + 1 < text_.size() && text_[next_ + 1] == '\n';
      next_ += crLf ? 2 : 1;
    }
    return true;
  }

  // Moves on so that the next line is the next one whose first character other than a blank is
  // "[", passing over the lines before it in one block search for the bracket.
  void SkipToPossibleHeader() {
    std::size_t from = next_;
    for (;;) {
      const std::size_t bracket = text_.find('[', from);
      if (bracket == std::string_view::npos) {
        next_ = text_.size();
        return;
      }
      std::size_t lineStart = bracket;
      while (lineStart > next_ && IsBlankInLine(text_[lineStart - 1])) --lineStart;
      if (lineStart == next_ || IsLineEnd(text_[lineStart - 1])) {
        next_ = lineStart;
        return;
      }
      from = bracket + 1;  // a bracket inside a line, in a value or a comment
    }
  }

  std::string_view line() const { return text_.substr(start_, end_ - start_); }
  std::size_t start() const { return start_; }
  std::size_t end() const { return end_; }    // where the line end begins
  std::size_t next() const { return next_; }  // where the next line begins
  bool terminated() const { return next_ > end_; }

 private:
  std::size_t Find(char c, std::size_t from) const {
    const std::size_t p = text_.find(c, from);
    return p == std::string_view::npos ? text_.size() : p;
  }

  std::string_view text_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::size_t next_ = 0;
  std::size_t nextLf_;
  std::size_t nextCr_;
};

using LineKind = IniLineKind;

struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  std::string_view name;   // section or key name, blanks removed
  std::string_view value;  // raw value of a key, blanks removed, quotes still on
};

// A name or a value ends at its first NUL byte, as the system's profile functions hand them on
// as C strings: the rest of the line after it is not part of the name or the value, and blanks
// before the NUL go as blanks at the end of a line go.
std::string_view UpToNul(std::string_view s) { return Trim(s.substr(0, s.find('\0'))); }

ParsedLine ParseLine(std::string_view raw) {
  const std::string_view s = Trim(raw);
  if (s.empty()) return {};
  if (s.front() == '[') {
    const std::size_t close = s.rfind(']');
    if (close != std::string_view::npos) {
      return {LineKind::kSection, UpToNul(Trim(s.substr(1, close - 1))), {}};
    }
    // Without a closing bracket the line is read like any other line.
  }
  if (s.front() == ';') return {LineKind::kComment, {}, {}};
  const std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return {LineKind::kOther, {}, {}};
  return {LineKind::kKey, UpToNul(Trim(s.substr(0, eq))), UpToNul(Trim(s.substr(eq + 1)))};
}

// Where the first section of a name lies in a text.
struct SectionSpan {
  bool found = false;
  std::size_t header = 0;         // start of the header line
  std::size_t body = 0;           // start of the line after the header
  bool headerTerminated = false;  // false when the header is the text's last line, without end
  std::size_t end = 0;            // start of the next header line, or the end of the text
};

SectionSpan LocateSection(std::string_view text, std::string_view section) {
  SectionSpan span;
  LineWalker walker(text);
  for (;;) {
    walker.SkipToPossibleHeader();
    if (!walker.Next()) break;
    const ParsedLine line = ParseLine(walker.line());
    if (line.kind != LineKind::kSection) continue;
    if (span.found) {
      span.end = walker.start();
      return span;
    }
    if (SameName(line.name, section)) {
      span.found = true;
      span.header = walker.start();
      span.body = walker.next();
      span.headerTerminated = walker.terminated();
    }
  }
  span.end = text.size();
  return span;
}

// The line of a key within a section body.
struct KeyLine {
  std::size_t start = 0;      // where the line begins
  std::size_t end = 0;        // where its line end begins
  std::string_view name;      // the name as the file spells it
  std::string_view rawValue;  // blanks removed, quotes still on
};

// Finds the first line of `key` in [from, to). A log's file list has thousands of lines and the
// writer looks through it for every file it adds, so instead of reading every line this hops
// from one "=" to the next with the library's block search and looks only at the name before
// it: the key, with nothing but blanks between it and the line start and between it and "=".
// FindKeyLine line by line, for a section that holds a NUL byte: a name then ends before its
// "=", which the hop from one "=" to the next cannot see.
std::optional<KeyLine> FindKeyLineByLines(std::string_view text, std::size_t from, std::size_t to,
                                          std::string_view key) {
  LineWalker walker(text.substr(0, to), from);
  while (walker.Next()) {
    const ParsedLine line = ParseLine(walker.line());
    if (line.kind == LineKind::kKey && !line.name.empty() && SameName(line.name, key)) {
      return KeyLine{walker.start(), walker.end(), line.name, line.value};
    }
  }
  return std::nullopt;
}

std::optional<KeyLine> FindKeyLine(std::string_view text, std::size_t from, std::size_t to,
                                   std::string_view key) {
  if (text.substr(from, to - from).find('\0') != std::string_view::npos) {
    return FindKeyLineByLines(text, from, to, key);
  }
  const std::size_t m = key.size();
  // A name ends at the first "=" of its line, so a key holding one is never found.
  if (m == 0 || key.find('=') != std::string_view::npos) return std::nullopt;
  const unsigned char keyEnd = Fold(key.back());
  for (std::size_t eq = text.find('=', from); eq < to; eq = text.find('=', eq + 1)) {
    std::size_t nameEnd = eq;
    while (nameEnd > from && IsBlankInLine(text[nameEnd - 1])) --nameEnd;
    if (nameEnd - from < m || Fold(text[nameEnd - 1]) != keyEnd) continue;
    const std::size_t nameStart = nameEnd - m;
    if (!SameName(text.substr(nameStart, m), key)) continue;
    std::size_t lineStart = nameStart;
    while (lineStart > from && IsBlankInLine(text[lineStart - 1])) --lineStart;
    if (lineStart > from && !IsLineEnd(text[lineStart - 1])) continue;
    std::size_t lineEnd = eq;
    while (lineEnd < text.size() && !IsLineEnd(text[lineEnd])) ++lineEnd;
    return KeyLine{lineStart, lineEnd, text.substr(nameStart, m),
                   Trim(text.substr(eq + 1, lineEnd - eq - 1))};
  }
  return std::nullopt;
}

// Where a new key goes: after the last line of the section that is neither blank nor a comment
// (blank lines and comments at the end of a section usually belong to the next one), or right
// after the header. `needsBreak` is set when that line has no line end of its own.
std::size_t InsertPosition(std::string_view text, const SectionSpan& span, bool& needsBreak) {
  std::size_t pos = span.end;
  while (pos > span.body) {
    std::size_t lineEnd = pos;
    if (text[lineEnd - 1] == '\n') {
      --lineEnd;
      if (lineEnd > span.body && text[lineEnd - 1] == '\r') --lineEnd;
    } else if (text[lineEnd - 1] == '\r') {
      --lineEnd;
    }
    std::size_t lineStart = lineEnd;
    while (lineStart > span.body && !IsLineEnd(text[lineStart - 1])) --lineStart;
    const LineKind kind = ParseLine(text.substr(lineStart, lineEnd - lineStart)).kind;
    if (kind != LineKind::kBlank && kind != LineKind::kComment) {
      needsBreak = lineEnd == pos;
      return pos;
    }
    pos = lineStart;
  }
  needsBreak = !span.headerTerminated;
  return span.body;
}

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The value as it has to stand after "=" to read back unchanged.
std::string EncodeValue(std::string_view value) {
  const bool needsQuotes =
      !value.empty() &&
      (IsBlank(value.front()) || IsBlank(value.back()) ||
       (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
  if (!needsQuotes) return std::string(value);
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '"';
  quoted += value;
  quoted += '"';
  return quoted;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty()) return std::nullopt;
  const SectionSpan span = LocateSection(text, section);
  if (!span.found) return std::nullopt;
  const std::optional<KeyLine> line = FindKeyLine(text, span.body, span.end, key);
  if (!line) return std::nullopt;
  return std::string(Unquote(line->rawValue));
}

std::vector<IniEntry> IniSectionEntries(std::string_view text, std::string_view section) {
  section = Trim(section);
  std::vector<IniEntry> entries;
  if (section.empty()) return entries;
  const SectionSpan span = LocateSection(text, section);
  if (!span.found) return entries;
  std::unordered_set<std::string> seen;
  LineWalker walker(text.substr(0, span.end), span.body);
  while (walker.Next()) {
    const ParsedLine line = ParseLine(walker.line());
    if (line.kind == LineKind::kKey && !line.name.empty() &&
        seen.insert(UpperCp1252(line.name)).second) {
      entries.push_back({std::string(line.name), std::string(Unquote(line.value))});
    }
  }
  return entries;
}

IniLine ParseIniLine(std::string_view line) {
  const ParsedLine parsed = ParseLine(line);
  return {parsed.kind, parsed.name, Unquote(parsed.value)};
}

std::vector<IniTextLine> SplitIniLines(std::string_view text) {
  std::vector<IniTextLine> lines;
  LineWalker walker(text);
  while (walker.Next()) {
    lines.push_back({walker.line(), text.substr(walker.end(), walker.next() - walker.end())});
  }
  return lines;
}

bool CanStoreIniValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view name = Trim(key);
  return !Trim(section).empty() && !name.empty() && !HasLineBreakOrNul(section) &&
         !HasLineBreakOrNul(key) && !HasLineBreakOrNul(value) &&
         name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '[';
}

bool SetIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value, IniEdit* edit) {
  section = Trim(section);
  key = Trim(key);
  const std::string encoded = EncodeValue(value);
  IniEdit done;

  const SectionSpan span = LocateSection(text, section);
  if (!span.found) {
    done.at = text.size();
    if (!text.empty() && !IsLineEnd(text.back())) text.append("\r\n");
    text.append("[").append(section).append("]\r\n");
    text.append(IniKeyLine(key, value));
    done.inserted = text.size() - done.at;
  } else if (const std::optional<KeyLine> line = FindKeyLine(text, span.body, span.end, key)) {
    if (Unquote(line->rawValue) == value) return false;
    const std::string replacement = std::string(line->name) + "=" + encoded;
    text.replace(line->start, line->end - line->start, replacement);
    done = {line->start, line->end - line->start, replacement.size()};
  } else {
    bool needsBreak = false;
    const std::size_t at = InsertPosition(text, span, needsBreak);
    std::string added = needsBreak ? "\r\n" : "";
    added.append(IniKeyLine(key, value));
    text.insert(at, added);
    done = {at, 0, added.size()};
  }
  if (edit) *edit = done;
  return true;
}

std::string IniKeyLine(std::string_view key, std::string_view value) {
  std::string line(Trim(key));
  line.append("=").append(EncodeValue(value)).append("\r\n");
  return line;
}

std::string IniNameKey(std::string_view name) {
  std::string key(Trim(name));
  for (char& c : key) c = static_cast<char>(Fold(c));
  return key;
}

std::optional<IniSectionRange> FindIniSection(std::string_view text, std::string_view section) {
  section = Trim(section);
  if (section.empty()) return std::nullopt;
  const SectionSpan span = LocateSection(text, section);
  if (!span.found) return std::nullopt;
  return IniSectionRange{span.header, span.end};
}

}  // namespace setup
