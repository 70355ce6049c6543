// The text of an INI file ("Setup.lst", "Install1.log"), read and changed the way Windows' own
// profile functions treat it, so that a file written for Windows reads the same here and a file
// written here reads the same through GetPrivateProfileString:
//  - a line ends at CR, LF or CR LF; blanks (space, tab, vertical tab, form feed, CR, Ctrl-Z)
//    around a line, around a name and around a value do not count;
//  - "[name]" starts a section (the name runs to the last "]" of the line, blanks removed);
//    a line whose first character is ";" is a comment; "name=value" is a key (split at the
//    first "="); any other line (no "=") is no key at all;
//  - section and key names match without regard to letter case; of two sections with the same
//    name only the first counts, and within it the first line of a key;
//  - a name or a value ends at its first NUL byte (a damaged file), as the system's functions
//    hand them on as C strings; the rest of that line is ignored;
//  - one pair of matching quotation marks (" or ') around a value is not part of it.
// Texts are CP1252 bytes; nothing here touches a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// One key of a section with its whole value (blanks and enclosing quotes removed, not cut).
struct IniEntry {
  std::string key;
  std::string value;
};

// The value of `key` in section `section`; nothing when the section or the key is absent.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// Every key of section `section` in file order, each once, with the value of its first line.
// Empty when the section is absent.
std::vector<IniEntry> IniSectionEntries(std::string_view text, std::string_view section);

// One line of an INI text as the functions above read it.
enum class IniLineKind { kBlank, kComment, kSection, kKey, kOther };
struct IniLine {
  IniLineKind kind = IniLineKind::kBlank;
  std::string_view name;   // a section's or key's name, blanks removed
  std::string_view value;  // a key's value, blanks and enclosing quotes removed
};
IniLine ParseIniLine(std::string_view line);

// The lines of a text as the reader splits them, each with the line end that follows it (empty
// for a last line without one), so that a tool can point at a line by its number (the index
// plus one) or rebuild the text around one changed line.
struct IniTextLine {
  std::string_view text;
  std::string_view end;
};
std::vector<IniTextLine> SplitIniLines(std::string_view text);

// True when the three can be stored as one key line that reads back as the same key of the same
// section with the same value: names not empty, no line break or NUL anywhere, and a key name
// neither containing "=" nor starting like a comment or a section.
bool CanStoreIniValue(std::string_view section, std::string_view key, std::string_view value);

// The form in which two section or key names match: blanks around it removed, upper case.
std::string IniNameKey(std::string_view name);

// The line SetIniValue adds for a new key: "key=value" with its CR LF, the key without blanks
// around it and the value in quotes where reading would change it.
std::string IniKeyLine(std::string_view key, std::string_view value);

// Where SetIniValue changed a text.
struct IniEdit {
  std::size_t at = 0;        // where the change begins
  std::size_t removed = 0;   // bytes taken out there
  std::size_t inserted = 0;  // bytes put in their place
};

// Sets `key` of `section` in `text` to `value`: the key's line is replaced where it exists,
// otherwise a line is added after the last key of the section, or the section is appended at
// the end of the text. Every other line stays byte for byte. A value that blanks or quotes
// would change on reading is written inside quotation marks. Returns false, leaving the text as
// it is, when it holds that value already; otherwise `edit`, when given, receives where the
// text changed. Requires CanStoreIniValue(section, key, value).
bool SetIniValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value, IniEdit* edit = nullptr);

// Where the first section named `section` lies: from the start of its header line to the start
// of the next header line, or to the end of the text. Nothing when there is no such section.
struct IniSectionRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};
std::optional<IniSectionRange> FindIniSection(std::string_view text, std::string_view section);

}  // namespace setup
