/*
 * Reads and writes machine.ini, a UTF-8 text of bracketed sections holding key=value lines, as a
 * MachineDescription whose texts are CP1252 except the fields the header keeps in UTF-8. Loading
 * reads the file line by line and remembers the current section. It throws std::runtime_error
 * naming the file and line for an unknown section or key, a line without '=', or a malformed
 * value. Saving writes every field of [System] and [Screen] and the list sections in a form the
 * loader reads back, then puts the text in place through ReplaceHostFile.
 */
#include "platform/sim/machine_description.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/sim/command_line.h"
#include "platform/sim/oem_code_page.h"
#include "platform/sim/replace_host_file.h"
#include "platform/sim/shell_folders.h"
#include "platform/sim/short_names.h"
#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace {

// The carriage return is stripped too, so lines of a file with Windows line ends, which getline
// leaves with a trailing '\r', compare equal to the keys below; a line of only blanks gives an
// empty string.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Each item is trimmed and empty ones are dropped, so "shift, ,control," gives {"shift",
// "control"}.
std::vector<std::string> SplitList(const std::string& s, char separator) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(s);
  while (std::getline(in, item, separator)) {
    item = Trim(item);
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

}  // namespace

MachineDescription LoadMachineDescription(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read machine description " + file.string());
  MachineDescription d;
  std::string section;
  std::string line;
  int lineNo = 0;
  // lineNo is captured by reference, so the message names the line being parsed when fail is
  // called.
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + why);
  };
  auto number = [&](const std::string& v) -> long long {
    try {
      std::size_t used = 0;
      // Base 0 takes decimal, "0x" hexadecimal and a leading 0 as octal: "0x10" gives 16, "010"
      // gives 8.
      const long long n = std::stoll(v, &used, 0);
      // Trailing characters that stoll did not use make the whole value invalid, so "12abc" fails
      // instead of reading as 12.
      if (used != v.size()) fail("not a number: " + v);
      return n;
    } catch (const std::logic_error&) {
      // std::invalid_argument and std::out_of_range from stoll both derive from std::logic_error,
      // so text and overflowing numbers end here alike.
      fail("not a number: " + v);
    }
    // Never reached, since fail always throws; it only gives the lambda a return on every path.
    return 0;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    line = Trim(line);
    // Only whole lines are comments: a ';' after a value stays part of that value.
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') fail("unterminated section");
      // Section names are matched in lower case, so [System] and [SYSTEM] are the same section.
      section = LowerAscii(line.substr(1, line.size() - 2));
      if (section != "system" && section != "screen" && section != "drives" &&
          section != "protected" && section != "inuse" && section != "shellfolders" &&
          section != "shortnames") {
        fail("unknown section " + section);
      }
      continue;
    }
    // The split is at the first '=', so a value may itself contain '='.
    const auto eq = line.find('=');
    if (eq == std::string::npos) fail("expected key=value");
    const std::string rawKey = Trim(line.substr(0, eq));
    // The key is lowered for matching; rawKey keeps its spelling for [ShortNames], whose keys are
    // paths.
    const std::string key = LowerAscii(rawKey);
    std::string raw = Trim(line.substr(eq + 1));
    // The program's command line keeps its quotes: they group its arguments.
    const std::string commandLine = raw;
    // Quotes keep blanks at the ends (Windows 98 SE reports its service pack as " A").
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
      raw = raw.substr(1, raw.size() - 2);
    // The CP1252 form serves the fields kept in CP1252; the UTF-8 fields below take raw
    // unconverted.
    const std::string value = Utf8ToCp1252(raw);
    if (section == "system") {
      if (key == "platformid")
        d.version.platformId = static_cast<std::uint32_t>(number(raw));
      else if (key == "majorversion")
        d.version.major = static_cast<std::uint32_t>(number(raw));
      else if (key == "minorversion")
        d.version.minor = static_cast<std::uint32_t>(number(raw));
      else if (key == "buildnumber")
        d.version.build = static_cast<std::uint32_t>(number(raw));
      else if (key == "servicepack")
        d.version.servicePack = value;
      else if (key == "username")
        d.userName = raw;
      else if (key == "computername")
        d.computerName = value;
      else if (key == "administrator")
        d.administrator = number(raw) != 0;
      else if (key == "localsystem")
        d.localSystem = number(raw) != 0;
      else if (key == "windows64")
        d.windows64 = number(raw) != 0;
      else if (key == "windowsdir")
        d.windowsDir = value;
      else if (key == "tempdir")
        d.tempDir = raw;
      else if (key == "programpath")
        d.programPath = raw;
      else if (key == "oemcodepage") {
        d.oemCodePage = static_cast<int>(number(raw));
        if (!IsSupportedOemCodePage(d.oemCodePage)) fail("OEM code page must be 437 or 850");
      } else if (key == "arguments")
        d.arguments = SplitCommandLine(Utf8ToCp1252(commandLine));
      else if (key == "keysheld") {
        // An empty KeysHeld value yields no items and leaves both keys unpressed.
        for (const auto& k : SplitList(LowerAscii(raw), ',')) {
          if (k == "shift")
            d.shiftHeld = true;
          else if (k == "control")
            d.controlHeld = true;
          else
            fail("unknown key " + k);
        }
      } else if (key == "starttick")
        d.startTick = static_cast<std::uint32_t>(number(raw));
      else
        fail("unknown key " + key);
    } else if (section == "screen") {
      if (key == "width")
        d.screenWidth = static_cast<int>(number(raw));
      else if (key == "height")
        d.screenHeight = static_cast<int>(number(raw));
      else if (key == "workareabottom")
        d.workAreaBottom = static_cast<int>(number(raw));
      else if (key == "colourdepth")
        d.colourDepth = static_cast<int>(number(raw));
      else
        fail("unknown key " + key);
    } else if (section == "drives") {
      // The key has already been lowered, so "C" and "c" are both accepted; "c=/srv/c" ends as
      // drives['C'].
      if (key.size() != 1 || key[0] < 'a' || key[0] > 'z') fail("drive must be one letter");
      d.drives[static_cast<char>(key[0] - 'a' + 'A')] = raw;
    } else if (section == "protected") {
      // The key is ignored here and only the value is kept, in file order; saving numbers the
      // entries 1, 2, ...
      d.protectedDirs.push_back(value);
    } else if (section == "inuse") {
      d.filesInUse.push_back(value);
    } else if (section == "shellfolders") {
      SpecialFolder folder{};
      // Shell folder keys are matched without regard to case by ShellFolderFromKey.
      if (!ShellFolderFromKey(key, folder)) fail("unknown shell folder " + key);
      d.shellFolders[folder] = raw;
    } else if (section == "shortnames") {
      // An entry without a short name is simply not listed; a listed one needs a name that
      // Windows could have made.
      if (raw.empty() || raw.size() > 12 || !FitsCp1252(raw) ||
          raw.find_first_of("\\/:*?\"<>| ") != std::string::npos) {
        // An empty value, more than 12 characters, a character outside CP1252, a blank or a
        // character Windows forbids in names all fail.
        fail("not a short name: " + raw);
      }
      // The map key is the path as written, not lowered, while the short name is converted to
      // CP1252.
      d.shortNames[rawKey] = value;
    } else {
      // Reached by a key=value line before the first section header.
      fail("value outside a section");
    }
  }
  return d;
}

void SaveMachineDescription(const MachineDescription& d, const std::filesystem::path& file) {
  std::ostringstream out;
  auto text = [](const std::string& s) { return Cp1252ToUtf8(s); };
  // The arguments are joined back into one command line, so an argument with blanks is quoted and
  // loads again as one argument.
  const std::string args = text(JoinCommandLine(d.arguments));
  std::string keys;
  if (d.shiftHeld) keys = "shift";
  // With both keys held the value reads "shift,control"; with none it stays empty, which the
  // loader reads as no key held.
  if (d.controlHeld) keys += keys.empty() ? "control" : ",control";
  // ServicePack is written in quotes so that a value with a leading blank, such as " A", survives
  // the loader's trimming.
  out << "; A simulated Windows machine. Texts are UTF-8; see docs/simulated-machine.md.\n"
      << "[System]\n"
      << "PlatformId=" << d.version.platformId << "\n"
      << "MajorVersion=" << d.version.major << "\n"
      << "MinorVersion=" << d.version.minor << "\n"
      << "BuildNumber=" << d.version.build << "\n"
      << "ServicePack=\"" << text(d.version.servicePack) << "\"\n"
      << "UserName=" << d.userName << "\n"
      << "ComputerName=" << text(d.computerName) << "\n"
      << "Administrator=" << (d.administrator ? 1 : 0) << "\n"
      << "LocalSystem=" << (d.localSystem ? 1 : 0) << "\n"
      << "Windows64=" << (d.windows64 ? 1 : 0) << "\n"
      << "WindowsDir=" << text(d.windowsDir) << "\n"
      << "TempDir=" << d.tempDir << "\n"
      << "ProgramPath=" << d.programPath << "\n"
      << "OemCodePage=" << d.oemCodePage << "\n"
      << "Arguments=" << args << "\n"
      << "KeysHeld=" << keys << "\n"
      << "StartTick=" << d.startTick << "\n"
      << "[Screen]\n"
      << "Width=" << d.screenWidth << "\n"
      << "Height=" << d.screenHeight << "\n"
      << "WorkAreaBottom=" << d.workAreaBottom << "\n"
      << "ColourDepth=" << d.colourDepth << "\n"
      << "[Drives]\n";
  // std::map walks the drives in letter order, so the file lists them from A to Z.
  for (const auto& [letter, host] : d.drives) out << letter << "=" << host.string() << "\n";
  out << "[Protected]\n";
  int n = 0;
  for (const auto& dir : d.protectedDirs) out << ++n << "=" << text(dir) << "\n";
  // [Protected] is always written, the later sections only when they have entries; a missing
  // section keeps the loader's defaults.
  if (!d.filesInUse.empty()) out << "[InUse]\n";
  n = 0;
  for (const auto& file : d.filesInUse) out << ++n << "=" << text(file) << "\n";
  if (!d.shellFolders.empty()) out << "[ShellFolders]\n";
  // Shell folders are written in the fixed order of ShellFolderList rather than the map's order.
  for (const SpecialFolder folder : ShellFolderList()) {
    if (const auto it = d.shellFolders.find(folder); it != d.shellFolders.end()) {
      out << ShellFolderKey(folder) << "=" << it->second << "\n";
    }
  }
  if (!d.shortNames.empty()) out << "[ShortNames]\n";
  // The path key is written as held, in UTF-8, and only the short name is converted back from
  // CP1252.
  for (const auto& [path, shortName] : d.shortNames) out << path << "=" << text(shortName) << "\n";
  // Every run of setup-sim writes its arguments here: a run killed meanwhile must leave the
  // description before it, since a short one reads as a default machine with no drives.
  ReplaceHostFile(file, out.str());
}

}  // namespace setup::sim
