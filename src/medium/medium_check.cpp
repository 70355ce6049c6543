/*
 * Checks a medium folder against what Setup will do with it and collects findings.
 * MediumCheck::Run first checks the three fixed files, then reads Setup.lst and decodes it. Only
 * when the list could be read does it split the text into sections (CheckLines), which every later
 * check reads through Find and FindKey. It then checks [General], [StartMenu] and [Group], the two
 * numbered file lists and [Items]. [programfiles] must be checked before [Items], because that
 * check fills installed_, the names that shortcuts are checked against.
 */
#include "medium/medium_check.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/display_version.h"
#include "app/ini_file.h"
#include "app/ini_text.h"
#include "app/uninstall_key.h"
#include "install/compressed_name.h"
#include "medium/compressed_check.h"
#include "medium/list_text.h"
#include "medium/medium_names.h"
#include "medium/setup_program_file.h"
#include "sys/cp1252.h"
#include "sys/plain_name.h"
#include "sys/text_case.h"

namespace setup::medium {

namespace {

namespace fs = std::filesystem;

// The file name that every finding about the list is filed under.
constexpr const char* kList = "Setup.lst";
// Shortcut names longer than this are cut when the shortcut is made.
constexpr std::size_t kMaxShortcutName = 255;

// A value from the list, quoted for a message.
std::string Q(std::string_view cp1252) { return "\"" + Cp1252ToUtf8(cp1252) + "\""; }

// `name` and `value` are views into text_, so text_ must not change after CheckLines.
struct KeyLine {
  int line;
  std::string_view name;
  std::string_view value;
};

// sections_[0] is a pseudo-section for lines before the first header; its header of 0 keeps Find
// from returning it.
struct Section {
  std::string_view name;  // empty for the lines before the first section
  int header = 0;         // line of "[name]"; 0 for the lines before the first section
  bool first = true;      // false for a later section of a name already seen
  std::vector<KeyLine> keys;
};

class MediumCheck {
 public:
  explicit MediumCheck(const fs::path& dir) : dir_(dir), names_(dir) {}

  // Findings go through SortFindings before return, and the vector is moved out, so Run is meant
  // to be called once.
  std::vector<Finding> Run() {
    CheckFixedFiles();
    // Without a readable list the remaining checks have no text to work on.
    if (ReadList()) {
      CheckLines();
      CheckGeneral();
      CheckNumberedList("programfiles", true);
      CheckNumberedList("Windows", false);
      CheckItems();
    }
    SortFindings(findings_);
    return std::move(findings_);
  }

 private:
  // Error and Warn file findings under Setup.lst; findings about other files are pushed directly
  // with their own name.
  void Error(int line, std::string message) {
    findings_.push_back({kList, line, Severity::kError, std::move(message)});
  }
  void Warn(int line, std::string message) {
    findings_.push_back({kList, line, Severity::kWarning, std::move(message)});
  }

  void CheckFixedFiles() {
    const struct {
      const char* name;
      const char* role;
    } fixed[] = {{"Setup.exe", "the setup program"},
                 {"Vertrag.Txt", "the licence text that the wizard shows"},
                 {"Liesmich.txt", "the readme that the wizard shows"}};
    for (const auto& f : fixed) {
      const std::optional<fs::path> path = names_.FindFile(f.name);
      if (!path) {
        findings_.push_back({f.name, 0, Severity::kError,
                             std::string("missing: ") + f.role + " must lie beside Setup.lst"});
      } else if (f.name == std::string_view("Setup.exe")) {
        // It runs the installation and stays behind as the uninstaller.
        const pe::SetupProgramCheck setup = CheckSetupProgramFile(*path);
        // Only Setup.exe has its content checked; the two texts need only exist.
        if (!setup.ok) findings_.push_back({f.name, 0, Severity::kError, setup.problem});
      }
    }
  }

  bool ReadList() {
    const std::optional<fs::path> path = names_.FindFile(kList);
    if (!path) {
      findings_.push_back({kList, 0, Severity::kError,
                           "missing: Setup refuses to start without its list of files"});
      return false;
    }
    // Read as raw bytes; the decoding is left to DecodeListText.
    std::ifstream in(*path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // istreambuf_iterator does not set stream state, so this catches a failed open, which leaves
    // failbit without eofbit.
    if (!in.good() && !in.eof()) {
      findings_.push_back({kList, 0, Severity::kError, "cannot be read"});
      return false;
    }
    // With utf8Source false, unmarked text is Windows-1252 and unmarked UTF-16 is an error. Every
    // decode finding is kept, warnings too, whereas BuildMedium keeps only the errors.
    ListText list = DecodeListText(bytes, kList, false);
    text_ = std::move(list.text);
    findings_.insert(findings_.end(), list.findings.begin(), list.findings.end());
    return true;
  }

  // Splits the text into sections and reports the lines that the reader passes over.
  void CheckLines() {
    const std::vector<IniTextLine> lines = SplitIniLines(text_);
    // The pseudo-section gives keys before the first header a place, and lets the kKey case tell
    // them apart by sections_.size() == 1.
    sections_.push_back({});
    std::map<std::string, int> seen;  // upper-case section name -> header line
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const IniLine line = ParseIniLine(lines[i].text);
      switch (line.kind) {
        case IniLineKind::kBlank:
        case IniLineKind::kComment:
          break;
        case IniLineKind::kSection: {
          Section section{line.name, number, true, {}};
          // emplace keeps the first header line, so the warning names it. The repeated section is
          // still stored, with first false, so Find skips it and CheckNumberedList reports its
          // keys.
          const auto [it, fresh] = seen.emplace(UpperCp1252(line.name), number);
          if (!fresh) {
            section.first = false;
            Warn(number, "[" + Cp1252ToUtf8(line.name) + "] appears again (first at line " +
                             std::to_string(it->second) +
                             "); Setup reads only the first, so nothing here is seen");
          } else if (!IsKnownSection(line.name)) {
            Warn(number, "Setup reads no section [" + Cp1252ToUtf8(line.name) + "]");
          }
          sections_.push_back(section);
          break;
        }
        case IniLineKind::kKey:
          if (line.name.empty()) {
            Warn(number, "a value without a key name is never read");
            break;
          }
          // The message quotes the last 20 characters that Setup still reads, those just before
          // index kMaxIniValueLength.
          if (line.value.size() > kMaxIniValueLength) {
            Warn(number, "the value is " + std::to_string(line.value.size()) +
                             " characters long; Setup reads only the first " +
                             std::to_string(kMaxIniValueLength) + ", up to " +
                             Q(line.value.substr(kMaxIniValueLength - 20, 20)));
          }
          if (sections_.size() == 1) {
            Warn(number, "a key before the first section is never read");
          }
          // The key is stored even after a warning, in the section the line follows.
          sections_.back().keys.push_back({number, line.name, line.value});
          break;
        case IniLineKind::kOther:
          Warn(number, "neither a [section] nor key=value; Setup passes over this line");
          break;
      }
    }
  }

  // Case-insensitive, like every section-name comparison here.
  static bool IsKnownSection(std::string_view name) {
    for (const char* known :
         {"General", "StartMenu", "Group", "programfiles", "Windows", "Items"}) {
      if (SameTextNoCase(name, known)) return true;
    }
    return false;
  }

  // The first section of a name, as the reader finds it; nullptr when there is none.
  const Section* Find(std::string_view name) const {
    // The first-occurrence flag matters: a key in a repeated section never counts as read.
    for (const Section& s : sections_) {
      if (s.header > 0 && s.first && SameTextNoCase(s.name, name)) return &s;
    }
    return nullptr;
  }

  // The first line of a key in a section, as the reader finds it.
  static const KeyLine* FindKey(const Section* section, std::string_view key) {
    if (!section) return nullptr;
    for (const KeyLine& k : section->keys) {
      if (SameTextNoCase(k.name, key)) return &k;
    }
    return nullptr;
  }

  void WarnUnknownKeys(const Section* section, std::initializer_list<const char*> known) {
    if (!section) return;
    // Repeated lines of an unknown key each get their own warning.
    for (const KeyLine& k : section->keys) {
      bool isKnown = false;
      for (const char* name : known) isKnown = isKnown || SameTextNoCase(k.name, name);
      if (!isKnown) {
        Warn(k.line,
             "Setup reads no key " + Q(k.name) + " in [" + Cp1252ToUtf8(section->name) + "]");
      }
    }
  }

  void CheckGeneral() {
    const Section* general = Find("General");
    WarnUnknownKeys(general, {"Name", "defaultPath", "Version", "Publisher"});
    const int generalLine = general ? general->header : 1;
    if (!FindKey(general, "Name")) {
      Warn(generalLine, "[General] Name is missing: the wizard names the program \"Programm\"");
    }
    const KeyLine* path = FindKey(general, "defaultPath");
    if (!path) {
      Warn(generalLine, "[General] defaultPath is missing: Setup proposes \"C:\\App\"");
    } else {
      CheckDefaultPath(*path);
    }
    if (const KeyLine* version = FindKey(general, "Version")) CheckVersion(*version);
    if (const KeyLine* publisher = FindKey(general, "Publisher");
        publisher && IniValueAsRead(publisher->value).empty()) {
      Warn(publisher->line,
           "[General] Publisher is empty: the list of installed software shows no publisher");
    }

    const Section* menu = Find("StartMenu");
    WarnUnknownKeys(menu, {"Folder"});
    const KeyLine* folder = FindKey(menu, "Folder");
    if (!folder) {
      Warn(menu ? menu->header : 1,
           "[StartMenu] Folder is missing: the uninstall entry is named \"Unbenannt\", and "
           "every such installation shares it");
    } else if (!NamesOwnUninstallKey(std::string(folder->value))) {
      Warn(folder->line, "[StartMenu] Folder " + Q(folder->value) +
                             " names no registry key of its own: Setup writes no uninstall "
                             "entry, and the program is missing from the list of installed "
                             "software");
    } else if (folder->value.find('\\') != std::string_view::npos) {
      Warn(folder->line, "[StartMenu] Folder " + Q(folder->value) +
                             " holds a backslash: it names a registry key, and a backslash "
                             "makes it a key below another one");
    }

    const Section* group = Find("Group");
    WarnUnknownKeys(group, {"Name"});
    const KeyLine* groupName = FindKey(group, "Name");
    if (!groupName) {
      Warn(group ? group->header : 1,
           "[Group] Name is missing: the program group is called \"Gruppex\"");
    } else if (groupName->value.empty()) {
      Warn(groupName->line,
           "[Group] Name is empty: Setup makes no program group and no "
           "shortcuts");
    } else if (!IsPlainName(IniValueAsRead(groupName->value))) {
      Warn(groupName->line, "[Group] Name " + Q(groupName->value) +
                                " is no plain folder name: Setup makes no program group and no "
                                "shortcuts");
    }
  }

  // The version the software list shows and package managers compare: without numbers they
  // cannot tell an update from the installed program.
  void CheckVersion(const KeyLine& key) {
    const std::string version = IniValueAsRead(key.value);
    if (version.empty()) {
      Warn(key.line, "[General] Version is empty: the list of installed software shows no version");
    } else if (!ParseVersionNumbers(version)) {
      Warn(key.line, "[General] Version " + Q(key.value) + " is not 1 to " +
                         std::to_string(kMaxVersionParts) + " numbers from 0 to " +
                         std::to_string(kMaxVersionPart) +
                         " separated by dots (\"2.1.0\"): Setup shows it as it is, but without "
                         "the version numbers package managers compare versions by");
    }
  }

  void CheckDefaultPath(const KeyLine& key) {
    // Upper-cased so that a lower-case drive letter passes the A to Z test.
    const std::string path = UpperCp1252(key.value);
    const bool hasDrive = path.size() >= 2 && path[1] == ':' && path[0] >= 'A' && path[0] <= 'Z';
    const bool unc = path.starts_with("\\\\");
    // "C:\Apps" passes, "C:Apps" and "Apps" do not; a UNC path such as "\\server\share" passes and
    // skips the drive checks below, since hasDrive is false.
    if (!unc && !(hasDrive && path.size() >= 3 && path[2] == '\\')) {
      Warn(key.line, "[General] defaultPath " + Q(key.value) +
                         " is not a full path with a drive: it is taken relative to wherever "
                         "Setup runs from");
      return;
    }
    // Nothing but backslashes after the colon: "C:\" and "C:\\" are both roots.
    if (hasDrive && path.find_first_not_of('\\', 2) == std::string::npos) {
      Warn(key.line, "[General] defaultPath " + Q(key.value) +
                         " is a drive root, which the directory check refuses");
      return;
    }
    for (const char* windows : {"WINDOWS", "WINNT"}) {
      // path[2] is a backslash here, so the prefix is "C:\WINDOWS": it matches "C:\WINDOWS" and
      // "C:\WINDOWS\X" but not "C:\WINDOWSX".
      const std::string prefix = path.substr(0, 3) + windows;
      if (hasDrive && path.starts_with(prefix) &&
          (path.size() == prefix.size() || path[prefix.size()] == '\\')) {
        Warn(key.line,
             "[General] defaultPath " + Q(key.value) + " lies inside the Windows directory");
      }
    }
  }

  // An entry Setup takes: its line and its value as read.
  struct Entry {
    int line;
    std::string value;
  };

  // A numbered list: what the copying run will take, file by file, and what it never sees.
  void CheckNumberedList(const char* name, bool programFiles) {
    const std::string label = std::string("[") + name + "]";
    // Keys in a repeated section of this name are errors; the first section is checked below.
    for (const Section& s : sections_) {
      if (s.first || !SameTextNoCase(s.name, name)) continue;
      for (const KeyLine& k : s.keys) {
        Error(k.line, label + " " + Cp1252ToUtf8(k.name) + "=" + Cp1252ToUtf8(k.value) +
                          " is never installed: it lies in a repeated section");
      }
    }
    const Section* section = Find(name);
    if (!section) {
      // A missing [Windows] is allowed; only [programfiles] is expected.
      if (programFiles) Warn(1, "[programfiles] is missing: no program file is installed");
      return;
    }
    // The entries as Setup reads them: one per key, with a value, in file order.
    const std::vector<std::string> entries = ReadSectionAsSetup(name);
    const std::size_t count = entries.size();
    const std::string range =
        count == 0 ? "no key at all" : "only the keys 1 to " + std::to_string(count);
    std::set<std::string> keysSeen;
    std::map<std::string, int> firstLine;  // upper-case key -> line
    for (const KeyLine& k : section->keys) {
      const std::string upper = UpperCp1252(k.name);
      // The first line of each upper-case key is kept; later lines of it are errors and are
      // checked no further.
      const auto [it, fresh] = firstLine.emplace(upper, k.line);
      const std::string shown = label + " " + Cp1252ToUtf8(k.name) + "=" + Cp1252ToUtf8(k.value);
      if (!fresh) {
        Error(k.line, shown + " is never installed: the key " + Cp1252ToUtf8(k.name) +
                          " is repeated (first at line " + std::to_string(it->second) + ")");
        continue;
      }
      if (k.value.empty()) {
        // An empty key within 1 to count is left to the loop below, so it is reported once.
        if (!IsNumberUpTo(k.name, count)) {
          Error(k.line, label + " " + Cp1252ToUtf8(k.name) +
                            " is empty: an empty entry does not count, so Setup reads " + range);
        }
        continue;
      }
      // Anything other than a decimal number from 1 to count, such as "07", "A" or a number past
      // count, is never taken.
      if (!IsNumberUpTo(k.name, count)) {
        Error(k.line, shown + " is never installed: Setup reads " + range +
                          (count > 0 ? " (the keys must run from 1 without gaps, repeats or "
                                       "empty values)"
                                     : ""));
      }
    }
    if (programFiles && count == 0) {
      Warn(section->header, "[programfiles] is empty: no program file is installed");
    }
    std::vector<Entry> taken;
    for (std::size_t i = 1; i <= count; ++i) {
      const std::string key = std::to_string(i);
      const std::string value = EntryValue(entries, key);
      const auto line = firstLine.find(key);
      if (value.empty()) {
        if (line != firstLine.end()) {
          Error(line->second, label + " " + key + " is empty: Setup still takes number " + key +
                                  " and fails to install a file without a name; an empty "
                                  "entry does not count, so Setup reads " +
                                  range);
        } else {
          Error(section->header, label + " has no key " + key +
                                     ": Setup takes a file without a name for number " + key +
                                     " and fails to install it (the keys must run from 1 "
                                     "without gaps)");
        }
        continue;
      }
      taken.push_back({line->second, value});
    }
    for (const Entry& e : taken) CheckListedFile(e, programFiles);
    CheckTargets(taken, programFiles);
    // Only [programfiles] feeds the names that [Items] shortcuts must point at.
    if (programFiles) installed_ = taken;
  }

  std::vector<std::string> ReadSectionAsSetup(const char* name) const {
    std::vector<std::string> list;
    for (const IniEntry& e : IniSectionEntries(text_, name)) {
      // Empty values are dropped here, so count includes only keys with a value.
      if (e.value.empty()) continue;
      list.push_back(e.key + "=" + IniValueAsRead(e.value));
    }
    return list;
  }

  static bool IsNumberUpTo(std::string_view key, std::size_t count) {
    // At most 9 digits keeps n below 10^9, which fits any size_t; a leading zero never matches a
    // key Setup looks up.
    if (key.empty() || key.size() > 9 || key[0] == '0') return false;
    std::size_t n = 0;
    for (const char c : key) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n >= 1 && n <= count;
  }

  void CheckListedFile(const Entry& e, bool programFiles) {
    // Setup refuses such a name by the same function; the mapped name is checked as well, as
    // Setup checks it, in case a mapping rule ever makes a plain name into another.
    const char* folder =
        programFiles ? "the target directory" : "the target directory (the Windows directory)";
    std::string shown = Q(e.value);
    // The name is checked as listed, then, if it passes, after expansion; the message then shows
    // both.
    FileNameProblem problem = PlainFileNameProblem(e.value);
    if (problem == FileNameProblem::kNone) {
      const std::string installed = ExpandCompressedName(e.value);
      problem = PlainFileNameProblem(installed);
      shown += " (installed as " + Q(installed) + ")";
    }
    if (problem != FileNameProblem::kNone) {
      Error(e.line,
            shown + " " + DescribeFileNameProblem(problem, folder) +
                (problem == FileNameProblem::kFolderPart ? "" : "; Setup refuses to install it"));
      return;
    }
    // Matched case-insensitively anywhere in the listed name.
    if (programFiles && LowerCp1252(e.value).find("beispiel.") != std::string::npos) {
      Warn(e.line, Q(e.value) + " is an example file: Setup skips it when the target already " +
                       "holds \"Beispiel.hdb\"");
    }
    if (!programFiles) {
      Warn(e.line, Q(e.value) + " goes into the Windows directory, which every program " +
                       "shares; the uninstaller deletes it there again");
    }
    // Looked up under its name on the medium, not the installed name.
    const std::optional<fs::path> path = names_.FindFile(e.value);
    if (!path) {
      Error(e.line, Q(e.value) + " is not on the medium");
      return;
    }
    // Uncompressed files need no further check.
    if (!IsCompressedName(e.value)) return;
    // An unchanged expansion means no rule maps the extension.
    if (ExpandCompressedName(e.value) == e.value) {
      Warn(e.line, Q(e.value) + " is compressed, but no rule maps its extension: it is " +
                       "installed under its compressed name");
    }
    if (const std::optional<std::string> problem =
            CompressedFileProblem(*path, Cp1252ToUtf8(e.value))) {
      Error(e.line, *problem);
    }
  }

  // Two entries that end up as the same file, or one that the installation itself writes.
  void CheckTargets(const std::vector<Entry>& entries, bool programFiles) {
    std::map<std::string, const Entry*> targets;
    for (const Entry& e : entries) {
      const std::string installed = ExpandCompressedName(e.value);
      const std::string upper = UpperCp1252(installed);
      if (programFiles && (upper == "UNINSTAL.EXE" || upper == "INSTALL1.LOG")) {
        Error(e.line, Q(e.value) + " installs as " + Q(installed) +
                          ", which the installation writes itself");
        continue;
      }
      const auto [it, fresh] = targets.emplace(upper, &e);
      if (!fresh) {
        Error(e.line, Q(e.value) + " installs to the same file " + Q(installed) + " as line " +
                          std::to_string(it->second->line) + " (" + Q(it->second->value) + ")");
      }
    }
  }

  void CheckItems() {
    const Section* items = Find("Items");
    if (!items) return;
    // UNINSTAL.EXE counts as installed because the installation writes it itself; shownNames lists
    // each other installed name once, in list order.
    std::set<std::string> installedNames{"UNINSTAL.EXE"};
    std::string shownNames;
    for (const Entry& e : installed_) {
      const std::string name = ExpandCompressedName(e.value);
      if (installedNames.insert(UpperCp1252(name)).second) {
        shownNames += (shownNames.empty() ? "" : ", ") + Cp1252ToUtf8(name);
      }
    }
    // Empty when [General] Name is absent, so then any first shortcut draws the warning below.
    const std::string linkName =
        IniValueAsRead(FindIniValue(text_, "General", "Name").value_or(""));
    bool first = true;
    std::set<std::string> keys;
    for (const KeyLine& k : items->keys) {
      // A repeated key is passed over silently; only its first line is checked.
      if (!keys.insert(UpperCp1252(k.name)).second) continue;
      if (k.value.empty()) {
        Warn(k.line, "[Items] " + Q(k.name) +
                         " has no shortcut name: Setup makes no shortcut "
                         "for it");
        continue;
      }
      if (!installedNames.count(UpperCp1252(k.name))) {
        Warn(k.line, "[Items] " + Q(k.name) + " is no installed file name" +
                         (shownNames.empty() ? std::string() : " (installed: " + shownNames + ")") +
                         "; its shortcut points at nothing");
      }
      // Cut to 255 characters before the checks, so they see the name as the shortcut gets it.
      const std::string_view shortcut = k.value.substr(0, kMaxShortcutName);
      if (!IsPlainName(shortcut)) {
        Warn(k.line, "[Items] shortcut name " + Q(shortcut) +
                         " is no plain file name: Setup makes no shortcut for it");
      }
      if (k.value.size() > kMaxShortcutName) {
        Warn(k.line, "the shortcut name is cut to its first 255 characters");
      }
      // `first` is cleared only after a key with a shortcut name, so this compares the first
      // shortcut actually made.
      if (first && !SameTextNoCase(shortcut, linkName)) {
        Warn(k.line, "the first shortcut " + Q(shortcut) + " is not named like [General] Name " +
                         Q(linkName) +
                         ": the uninstaller will not remove the desktop and start-menu "
                         "shortcuts");
      }
      first = false;
    }
  }

  fs::path dir_;
  MediumNames names_;
  std::string text_;
  std::vector<Section> sections_;
  std::vector<Entry> installed_;  // the [programfiles] entries Setup takes
  std::vector<Finding> findings_;
};

}  // namespace

// A fresh MediumCheck per call, so no findings carry over between folders.
std::vector<Finding> CheckMedium(const fs::path& dir) { return MediumCheck(dir).Run(); }

}  // namespace setup::medium
