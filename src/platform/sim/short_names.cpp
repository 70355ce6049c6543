#include "platform/sim/short_names.h"

#include <vector>

#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace {

// Long paths are matched without regard to the case of ASCII letters: enough for the names a
// machine description lists, and safe on UTF-8, whose other bytes it leaves alone.
std::string NormalPath(std::string_view path) {
  std::string normal(path);
  for (char& c : normal) {
    if (c == '/') c = '\\';
  }
  while (normal.size() > 3 && normal.back() == '\\') normal.pop_back();
  return normal;
}

std::string LongKey(std::string_view path) { return UpperAscii(NormalPath(path)); }

// A folder as the program names it (CP1252), and a name in it.
std::string EntryKey(std::string_view folder, std::string_view name) {
  std::string key = UpperCp1252(std::string(folder));
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return key + '\\' + std::string(name);
}

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The letter without its accent, for the letters of the languages around Germany; 0 when the
// character is none of them.
char PlainLetter(char32_t c) {
  struct Fold {
    char32_t from;
    char to;
  };
  static constexpr Fold kFolds[] = {
      {U'À', 'A'}, {U'Á', 'A'}, {U'Â', 'A'}, {U'Ã', 'A'}, {U'Ä', 'A'}, {U'Å', 'A'}, {U'Ą', 'A'},
      {U'Ă', 'A'}, {U'Ç', 'C'}, {U'Ć', 'C'}, {U'Č', 'C'}, {U'Ď', 'D'}, {U'Đ', 'D'}, {U'È', 'E'},
      {U'É', 'E'}, {U'Ê', 'E'}, {U'Ë', 'E'}, {U'Ę', 'E'}, {U'Ě', 'E'}, {U'Ğ', 'G'}, {U'Ì', 'I'},
      {U'Í', 'I'}, {U'Î', 'I'}, {U'Ï', 'I'}, {U'İ', 'I'}, {U'ı', 'I'}, {U'Ł', 'L'}, {U'Ľ', 'L'},
      {U'Ĺ', 'L'}, {U'Ñ', 'N'}, {U'Ń', 'N'}, {U'Ň', 'N'}, {U'Ò', 'O'}, {U'Ó', 'O'}, {U'Ô', 'O'},
      {U'Õ', 'O'}, {U'Ö', 'O'}, {U'Ø', 'O'}, {U'Ő', 'O'}, {U'Ř', 'R'}, {U'Ŕ', 'R'}, {U'Ś', 'S'},
      {U'Š', 'S'}, {U'Ş', 'S'}, {U'Ș', 'S'}, {U'Ť', 'T'}, {U'Ţ', 'T'}, {U'Ț', 'T'}, {U'Ù', 'U'},
      {U'Ú', 'U'}, {U'Û', 'U'}, {U'Ü', 'U'}, {U'Ů', 'U'}, {U'Ű', 'U'}, {U'Ý', 'Y'}, {U'Ÿ', 'Y'},
      {U'Ź', 'Z'}, {U'Ż', 'Z'}, {U'Ž', 'Z'},
  };
  // Lower-case letters of these blocks lie 0x20 above the capitals (Latin-1) or 1 above them
  // (Latin Extended-A and B); dotless ı and Ÿ, whose neighbours are other letters, stand alone.
  for (const Fold& f : kFolds) {
    if (c == f.from) return f.to;
    if (f.from >= 0xC0 && f.from < 0xE0 && c == f.from + 0x20) return f.to;
    if (f.from >= 0x100 && f.from != U'ı' && f.from != U'Ÿ' && c == f.from + 1) return f.to;
  }
  return 0;
}

}  // namespace

bool FitsCp1252(std::string_view utf8) { return Cp1252ToUtf8(Utf8ToCp1252(utf8)) == utf8; }

std::string MakeShortName(std::string_view utf8) {
  std::string base;
  std::size_t i = 0;
  while (i < utf8.size() && base.size() < 6) {
    const char32_t c = DecodeUtf8(utf8, i);
    if (c == U'.' || c == U' ') continue;
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) {
      base.push_back(static_cast<char>(c));
    } else if (c >= U'a' && c <= U'z') {
      base.push_back(static_cast<char>(c - U'a' + U'A'));
    } else if (const char plain = PlainLetter(c); plain != 0) {
      base.push_back(plain);
    } else {
      base.push_back('_');
    }
  }
  return base + "~1";
}

ShortNames::ShortNames(const std::map<std::string, std::string>& table) {
  for (const auto& [path, shortName] : table) byLongPath_[LongKey(path)] = shortName;
  // The folder of each entry as the program names it, which may itself hold short names.
  for (const auto& [path, shortName] : table) {
    const std::string normal = NormalPath(path);
    const std::size_t cut = normal.find_last_of('\\');
    if (cut == std::string::npos || shortName.empty()) continue;
    const std::string longName = normal.substr(cut + 1);
    const auto folder = HandOver(normal.substr(0, cut));
    if (!folder) continue;
    longByShort_[EntryKey(*folder, UpperCp1252(shortName))] = longName;
    shortByLong_[EntryKey(*folder, UpperAscii(longName))] = shortName;
  }
}

std::optional<std::string> ShortNames::HandOver(std::string_view path) const {
  if (FitsCp1252(path)) return Utf8ToCp1252(path);
  std::string given;
  std::size_t used = 0;
  for (const std::string_view name : Split(path)) {
    used += name.size();
    if (FitsCp1252(name)) {
      given += Utf8ToCp1252(name);
    } else {
      const auto found = byLongPath_.find(LongKey(path.substr(0, used)));
      if (found == byLongPath_.end() || found->second.empty()) return std::nullopt;
      given += found->second;
    }
    if (used < path.size()) {
      given += '\\';
      ++used;
    }
  }
  return given;
}

std::string ShortNames::LongName(std::string_view folder, std::string_view shortName) const {
  const auto found = longByShort_.find(EntryKey(folder, UpperCp1252(std::string(shortName))));
  return found == longByShort_.end() ? std::string() : found->second;
}

std::string ShortNames::ShortName(std::string_view folder, std::string_view longName) const {
  const auto found = shortByLong_.find(EntryKey(folder, UpperAscii(std::string(longName))));
  return found == shortByLong_.end() ? std::string() : found->second;
}

}  // namespace setup::sim
