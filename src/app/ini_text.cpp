#include "app/ini_text.h"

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

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// SameTextNoCase, with the ASCII letters of names such as "File1234" compared in place: the
// writer compares the new key with every key of the section, thousands for a large log.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i];
    const char y = b[i];
    if (x == y) continue;
    if (IsAsciiLetter(x) && IsAsciiLetter(y)) {
      if ((x | 0x20) != (y | 0x20)) return false;
      continue;
    }
    if (UpperCp1252(x) != UpperCp1252(y)) return false;
  }
  return true;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Walks the lines of a text. A log of thousands of files is rewritten once per file, so the
// line ends are found with the library's block search instead of byte by byte; the positions
// of the next CR and LF are kept so that a file with only one kind of line end stays linear.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text)
      : text_(text), nextLf_(Find('\n', 0)), nextCr_(Find('\r', 0)) {}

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
  // "[", passing over the lines before it without looking at them; a big section of other keys
  // is passed in one block search.
  void SkipToPossibleHeader() {
    std::size_t from = next_;
    for (;;) {
      const std::size_t bracket = text_.find('[', from);
      if (bracket == std::string_view::npos) {
        next_ = text_.size();
        return;
      }
      std::size_t lineStart = bracket;
      while (lineStart > next_ && !IsLineEnd(text_[lineStart - 1]) &&
             IsBlank(text_[lineStart - 1])) {
        --lineStart;
      }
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

enum class LineKind { kBlank, kComment, kSection, kKey, kOther };

struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  std::string_view name;   // section or key name, blanks removed
  std::string_view value;  // raw value of a key, blanks removed, quotes still on
};

ParsedLine ParseLine(std::string_view raw) {
  const std::string_view s = Trim(raw);
  if (s.empty()) return {};
  if (s.front() == '[') {
    const std::size_t close = s.rfind(']');
    if (close != std::string_view::npos) {
      return {LineKind::kSection, Trim(s.substr(1, close - 1)), {}};
    }
    // Without a closing bracket the line is read like any other line.
  }
  if (s.front() == ';') return {LineKind::kComment, {}, {}};
  const std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) return {LineKind::kOther, {}, {}};
  return {LineKind::kKey, Trim(s.substr(0, eq)), Trim(s.substr(eq + 1))};
}

// Calls `onLine(walker, parsedLine)` for the header and then every line of the first section
// named `section`, until it returns false; returns false when there is no such section.
template <typename OnLine>
bool ForEachLineOfSection(std::string_view text, std::string_view section, OnLine onLine) {
  LineWalker walker(text);
  bool inside = false;
  for (;;) {
    if (!inside) walker.SkipToPossibleHeader();
    if (!walker.Next()) return inside;
    const std::string_view raw = walker.line();
    const ParsedLine line = ParseLine(raw);
    if (line.kind == LineKind::kSection) {
      if (inside) return true;
      inside = SameName(line.name, section);
    }
    if (inside && !onLine(walker, line)) return true;
  }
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
  std::optional<std::string> found;
  ForEachLineOfSection(text, section, [&](const LineWalker&, const ParsedLine& line) {
    if (line.kind == LineKind::kKey && SameName(line.name, key)) {
      found = std::string(Unquote(line.value));
      return false;
    }
    return true;
  });
  return found;
}

std::vector<IniEntry> IniSectionEntries(std::string_view text, std::string_view section) {
  section = Trim(section);
  std::vector<IniEntry> entries;
  if (section.empty()) return entries;
  std::unordered_set<std::string> seen;
  ForEachLineOfSection(text, section, [&](const LineWalker&, const ParsedLine& line) {
    if (line.kind == LineKind::kKey && !line.name.empty() &&
        seen.insert(UpperCp1252(line.name)).second) {
      entries.push_back({std::string(line.name), std::string(Unquote(line.value))});
    }
    return true;
  });
  return entries;
}

bool CanStoreIniValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view name = Trim(key);
  return !Trim(section).empty() && !name.empty() && !HasLineBreakOrNul(section) &&
         !HasLineBreakOrNul(key) && !HasLineBreakOrNul(value) &&
         name.find('=') == std::string_view::npos && name.front() != ';' && name.front() != '[';
}

bool SetIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value) {
  section = Trim(section);
  key = Trim(key);

  // Where the key's line stands, or where a new line for it goes.
  bool keyFound = false;
  std::string keyName;
  std::size_t keyStart = 0;
  std::size_t keyEnd = 0;
  std::size_t insertAt = 0;
  bool insertNeedsBreak = false;
  bool unchanged = false;
  const bool sectionFound =
      ForEachLineOfSection(text, section, [&](const LineWalker& walker, const ParsedLine& line) {
        if (line.kind == LineKind::kKey && SameName(line.name, key)) {
          unchanged = Unquote(line.value) == value;
          keyFound = true;
          keyName = line.name;
          keyStart = walker.start();
          keyEnd = walker.end();
          return false;
        }
        // Blank lines and comments at the end of a section usually belong to the next one.
        if (line.kind != LineKind::kBlank && line.kind != LineKind::kComment) {
          insertAt = walker.next();
          insertNeedsBreak = !walker.terminated();
        }
        return true;
      });
  if (unchanged) return false;

  const std::string encoded = EncodeValue(value);
  if (keyFound) {
    text.replace(keyStart, keyEnd - keyStart, keyName + "=" + encoded);
  } else if (sectionFound) {
    std::string line = insertNeedsBreak ? "\r\n" : "";
    line.append(key).append("=").append(encoded).append("\r\n");
    text.insert(insertAt, line);
  } else {
    if (!text.empty() && !IsLineEnd(text.back())) text.append("\r\n");
    text.append("[").append(section).append("]\r\n");
    text.append(key).append("=").append(encoded).append("\r\n");
  }
  return true;
}

}  // namespace setup
