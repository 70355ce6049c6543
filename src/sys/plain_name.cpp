#include "sys/plain_name.h"

#include <string>

namespace setup {

namespace {

// The characters Windows refuses in a name besides the path separators.
constexpr std::string_view kRefusedCharacters = "*?<>|\"";
// A file name may have this many characters on Windows.
constexpr std::size_t kMaxNameLength = 255;

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool OnlyDotsAndBlanks(std::string_view name) {
  return name.find_first_not_of(". ") == std::string_view::npos;
}

char UpperAsciiLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// True when `name` opens a device of Windows rather than a file: its part before the first dot,
// without trailing blanks, is a device name in any letter case.
bool IsDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper;
  for (char c : base) upper.push_back(UpperAsciiLetter(c));
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (upper == device) return true;
  }
  if (upper.size() != 4 || !(upper.starts_with("COM") || upper.starts_with("LPT"))) return false;
  // COM0 to COM9 and the superscript ones of Windows-1252 (¹ ² ³), which Windows takes as
  // COM1 to COM3; LPT likewise.
  const char digit = upper[3];
  return (digit >= '0' && digit <= '9') || digit == '\xB9' || digit == '\xB2' || digit == '\xB3';
}

// A name that holds a separator: whether one of its components climbs out ("..", or dots and
// blanks that Windows reads as such).
bool Climbs(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string_view component = path.substr(start, end - start);
    if (!component.empty() && OnlyDotsAndBlanks(component)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool IsPlainName(std::string_view name) {
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (IsControl(c) || IsSeparator(c) || c == ':' ||
        kRefusedCharacters.find(c) != std::string_view::npos) {
      return false;
    }
  }
  return !OnlyDotsAndBlanks(name);
}

FileNameProblem PlainFileNameProblem(std::string_view name) {
  using P = FileNameProblem;
  if (name.empty()) return P::kEmpty;
  if (OnlyDotsAndBlanks(name)) return P::kDotsOnly;
  if (IsSeparator(name[0])) return P::kRooted;
  if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') return P::kDrive;
  bool separator = false;
  for (char c : name) separator = separator || IsSeparator(c);
  if (separator) return Climbs(name) ? P::kClimbs : P::kFolderPart;
  if (IsDeviceName(name)) return P::kDevice;
  for (char c : name) {
    if (IsControl(c) || c == ':' || kRefusedCharacters.find(c) != std::string_view::npos) {
      return P::kInvalidCharacter;
    }
  }
  if (name.back() == '.' || name.back() == ' ') return P::kTrailingDotOrBlank;
  if (name.size() > kMaxNameLength) return P::kTooLong;
  return P::kNone;
}

bool LeavesFolder(FileNameProblem problem) {
  using P = FileNameProblem;
  return problem == P::kDotsOnly || problem == P::kDrive || problem == P::kRooted ||
         problem == P::kClimbs;
}

std::string DescribeFileNameProblem(FileNameProblem problem, std::string_view folder) {
  const std::string leaves = "leaves " + std::string(folder) + ": ";
  switch (problem) {
    case FileNameProblem::kNone:
      return {};
    case FileNameProblem::kEmpty:
      return "is empty: it names no file";
    case FileNameProblem::kDotsOnly:
      return leaves + "a name of dots and blanks names that directory itself or its parent";
    case FileNameProblem::kDrive:
      return leaves + "it names a drive; a listed file must be a plain file name";
    case FileNameProblem::kRooted:
      return leaves + "it is a path from the root of a drive or a network path";
    case FileNameProblem::kClimbs:
      return leaves + "its folder part climbs out with \"..\"";
    case FileNameProblem::kFolderPart:
      return "names a folder: Setup creates no folders, so it cannot install the file";
    case FileNameProblem::kDevice:
      return "is a device of Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any "
             "extension), not a file: Windows writes to the device, whatever the directory";
    case FileNameProblem::kInvalidCharacter:
      return "holds a character that Windows refuses in file names (< > : \" | ? * or a control "
             "character)";
    case FileNameProblem::kTrailingDotOrBlank:
      return "ends with a dot or a blank, which Windows drops: the file would not be installed "
             "under the name the list gives";
    case FileNameProblem::kTooLong:
      return "is longer than the 255 characters that Windows allows for a file name";
  }
  return {};
}

}  // namespace setup
