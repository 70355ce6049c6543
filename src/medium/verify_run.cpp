/*
 * Verifies one medium on a fresh simulated Windows machine. Verifier::Run builds the machine,
 * takes a snapshot and runs the setup program quietly. It then checks the result, runs the
 * uninstaller it found and reports what stays behind, all as findings in one VerifyRun. Each step
 * opens the machine afresh from its folder, so every program run and snapshot sees what earlier
 * steps saved there. The checks read the medium through the same list and compressed-name rules
 * the installation uses, and compare the machine's files, log and uninstall entry against them.
 */
#include "medium/verify_run.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>

#include "app/ini_file.h"
#include "install/compressed_name.h"
#include "lzh/hzl_buffer.h"
#include "lzh/hzl_format.h"
#include "medium/machine_snapshot.h"
#include "medium/shortcut_recorder.h"
#include "packed/packed_file_system.h"
#include "packed/packed_medium.h"
#include "platform/sim/batch_interpreter.h"
#include "platform/sim/named_systems.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/ui/sim_ui.h"
#include "platform/sim/ui/sim_user.h"
#include "program/setup_program.h"
#include "sys/cp1252.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/text_case.h"
#include "sys/whole_file.h"

namespace setup::medium {

namespace fs = std::filesystem;

namespace {

// Name of the description inside the machine's folder; RunQuietly rewrites it before each program
// run.
constexpr const char* kDescriptionFile = "machine.ini";
// The drives of a verify machine besides C:: the medium, and the logs of the runs, which lie
// outside the machine so that they are not taken for something the program left.
constexpr char kMediumDrive = 'D';
constexpr char kLogDrive = 'L';
// Both logs are written to L:, which MakeMachine maps to the scratch logs folder, where
// ReportRunEnd reads them.
constexpr const char* kInstallLog = "install.log";
constexpr const char* kUninstallLog = "uninstall.log";
// Matched without regard to case inside a key name; a key directly below it is an uninstall entry.
constexpr const char* kUninstallKeys = "\\CurrentVersion\\Uninstall\\";

struct UserKind {
  VerifyUser user;
  const char* name;
  const char* account;  // UTF-8
  bool administrator;
};

// One account of each kind; the foreign kind differs from the administrator only by an account
// name with non-ASCII letters.
constexpr UserKind kUsers[] = {
    {VerifyUser::kAdministrator, "administrator", "Benutzer1", true},
    {VerifyUser::kStandard, "standard", "Benutzer2", false},
    {VerifyUser::kForeign, "foreign", "Çağrı", true},
};

// Dereferences the match without a check, so `user` must be one of the kinds in kUsers.
const UserKind& KindOf(VerifyUser user) {
  return *std::find_if(std::begin(kUsers), std::end(kUsers),
                       [user](const UserKind& k) { return k.user == user; });
}

struct SystemName {
  const char* os;
  const char* title;
};

// Titles for the reports only; whether a system can be simulated is decided by sim::SystemNamed,
// not by this table.
constexpr SystemName kSystems[] = {
    {"xp", "Windows XP (German)"},
    {"xp-en", "Windows XP (English)"},
    {"7", "Windows 7"},
    {"10", "Windows 10"},
    {"11", "Windows 11"},
    {"2000", "Windows 2000"},
    {"nt4", "Windows NT 4.0"},
    {"me", "Windows Me"},
    {"98se", "Windows 98 SE"},
    {"98", "Windows 98"},
    {"95", "Windows 95"},
};

// Paths and texts on the machine are CP1252, while the report is UTF-8.
std::string Utf8(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

// The program's run on the machine in `dir`: `program` started with `arguments`, quietly, with
// the shortcuts it writes recorded, and what it left running carried out once it has ended.
// The exit code, or nothing when it waited for an answer (`stop` then says for what).
struct ProgramRun {
  std::optional<int> exitCode;
  std::string stop;
  std::vector<ShortcutRequest> shortcuts;
  std::vector<std::string> shortcutFiles;  // as a snapshot names them
};

ProgramRun RunQuietly(const fs::path& dir, const std::string& program,
                      const std::vector<std::string>& arguments) {
  const fs::path file = dir / kDescriptionFile;
  // The description is loaded, changed and saved, so the SimMachine opened below starts `program`,
  // stored as UTF-8, with `arguments`.
  sim::MachineDescription d = sim::LoadMachineDescription(file);
  d.programPath = Utf8(program);
  d.arguments = arguments;
  sim::SaveMachineDescription(d, file);

  sim::SimMachine machine(dir);
  // With no user set, a program that waits for an answer ends in sim::UserStop, caught below.
  machine.ui().SetUser(nullptr);
  // The recorder wraps the machine's shell, and the Platform given to the program uses it in place
  // of that shell, so every shortcut the program asks for is recorded.
  ShortcutRecorder shell(machine.platform().shell);
  Platform platform{machine.platform().files, machine.platform().registry,
                    machine.platform().system, shell, machine.platform().ui};
  ProgramRun run;
  try {
    // A normal return and an exit through sim::ProcessExit both give the exit code; a stop leaves
    // exitCode empty.
    run.exitCode = RunSetupProgram(platform);
  } catch (const sim::ProcessExit& exit) {
    run.exitCode = exit.exitCode;
  } catch (const sim::UserStop& stop) {
    run.stop = Utf8(stop.reason);
  }
  // Runs after every outcome, so whatever the program left running is carried out before the
  // caller takes its snapshot.
  sim::FinishProgram(machine);
  run.shortcuts = shell.shortcuts();
  for (const ShortcutRequest& s : run.shortcuts) {
    if (const auto host = machine.paths().ToHost(machine.paths().Normalize(s.linkFile, "C:\\"))) {
      run.shortcutFiles.push_back(SnapshotName(dir, *host));
    }
  }
  return run;
}

// The lines of a deployment log that say what failed, without their time stamps.
std::vector<std::string> FailureLines(const fs::path& log) {
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Handles logs written with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("FAILED") == std::string::npos &&
        line.find("not installed") == std::string::npos &&
        line.find("not deleted") == std::string::npos) {
      continue;
    }
    // "2026-12-14 00:12:03 text": the time says nothing here.
    if (line.size() > 20 && line[4] == '-' && line[13] == ':') line.erase(0, 20);
    lines.push_back(line);
  }
  return lines;
}

std::string Unquoted(const std::string& s) {
  // Returns the text between a leading quote and the next quote and drops what follows; e.g.
  // "\"C:\a.exe\",0" gives C:\a.exe.
  if (s.size() >= 2 && s.front() == '"') {
    const std::size_t end = s.find('"', 1);
    if (end != std::string::npos) return s.substr(1, end - 1);
  }
  return s;
}

bool SamePath(const std::string& a, const std::string& b) {
  auto plain = [](std::string p) {
    while (p.size() > 3 && p.back() == '\\') p.pop_back();
    return p;
  };
  return SameTextNoCase(plain(a), plain(b));
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos || slash == 2 ? path.substr(0, 3) : path.substr(0, slash);
}

// Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

// A file the list names: where it comes from, where it goes, and what it must hold there.
struct ListedFile {
  std::string source;                // CP1252 Windows path on the medium
  std::string destination;           // CP1252 Windows path on the machine
  std::optional<std::string> bytes;  // nothing when the medium cannot give them
  std::string problem;               // why not, English
};

// The bytes an installed copy must hold: the file as stored, or its expansion when its name marks
// it as compressed.
std::optional<std::string> ExpectedBytes(FileSystem& files, const std::string& source,
                                         std::string& problem) {
  const std::optional<std::string> stored = ReadWholeFile(files, source);
  if (!stored) {
    problem = "is not on the medium";
    return std::nullopt;
  }
  // A name the compressed-name rule does not accept must arrive byte for byte.
  if (!IsCompressedName(NameOf(source))) return stored;
  try {
    const auto* data = reinterpret_cast<const std::uint8_t*>(stored->data());
    std::vector<std::uint8_t> expanded = ExpandBuffer(std::span(data, stored->size()));
    // The expansion is cut to the length stored in the header at offset 4; a negative length gives
    // an empty file.
    const std::int32_t length = lzh::StoredLength(lzh::LoadLittleEndian32(data + 4));
    expanded.resize(static_cast<std::size_t>(std::max<std::int32_t>(length, 0)));
    return std::string(expanded.begin(), expanded.end());
  } catch (const std::exception& e) {
    problem = "cannot be expanded (" + Utf8(e.what()) + ")";
    return std::nullopt;
  }
}

// The files Setup.lst names, read as the installation reads them.
std::vector<ListedFile> ListedFiles(FileSystem& medium, const std::string& sourceDir,
                                    const std::string& targetDir, const std::string& windowsDir) {
  // Setup.lst is read from the medium's source folder, through the packed file system when the
  // medium is packed.
  const std::string list = sourceDir + "Setup.lst";
  std::vector<ListedFile> out;
  // Files of [programfiles] go to the target folder, those of [Windows] to `windowsDir`.
  for (const auto& [section, folder] :
       {std::pair<const char*, std::string>{"programfiles", targetDir}, {"Windows", windowsDir}}) {
    const std::vector<std::string> entries = ReadIniSection(medium, list, section);
    // Entries are keyed 1, 2, 3 and so on; the loop tries as many numbers as the section has lines
    // and skips a number with no entry.
    for (std::size_t i = 1; i <= entries.size(); ++i) {
      const std::string entry = EntryValue(entries, std::to_string(i));
      if (entry.empty()) continue;
      ListedFile f;
      f.source = sourceDir + entry;
      // The destination carries the expanded name, while the source keeps the stored name.
      f.destination = AddBackslash(folder) + ExpandCompressedName(entry);
      f.bytes = ExpectedBytes(medium, f.source, f.problem);
      out.push_back(std::move(f));
    }
  }
  return out;
}

// The uninstall entry the installation made: its key as the registry file names it.
std::optional<std::string> FindUninstallEntry(const SnapshotChanges& installed) {
  // Returns the first added key directly below an Uninstall key, under either root; deeper keys,
  // such as subkeys of an entry, are passed over.
  for (const std::string& key : installed.addedKeys) {
    const std::string upper = UpperCp1252(key);
    const std::size_t at = upper.find(UpperCp1252(kUninstallKeys));
    if (at != std::string::npos &&
        key.find('\\', at + std::string(kUninstallKeys).size()) == std::string::npos) {
      return key;
    }
  }
  return std::nullopt;
}

std::optional<std::string> EntryText(sim::SimMachine& machine, const std::string& key,
                                     const std::string& name) {
  // The key begins with the root's name; every root other than HKEY_CURRENT_USER is read as the
  // local machine.
  const std::size_t slash = key.find('\\');
  const std::string rootName = key.substr(0, slash);
  const RegistryRoot root =
      rootName == "HKEY_CURRENT_USER" ? RegistryRoot::kCurrentUser : RegistryRoot::kLocalMachine;
  // The path after the root is converted to CP1252 for the registry; the value name is passed as
  // it is.
  const auto value = machine.registry().GetValue(root, Utf8ToCp1252(key.substr(slash + 1)), name);
  // A DWORD has no text, so it counts as missing.
  if (!value || value->type == RegistryType::kDWord) return std::nullopt;
  return value->text;
}

class Verifier {
 public:
  Verifier(const VerifySource& source, const std::string& os, VerifyUser user,
           const fs::path& scratch)
      : source_(source), scratch_(scratch) {
    run_.os = os;
    run_.user = user;
  }

  VerifyRun Run() {
    const auto started = std::chrono::steady_clock::now();
    MakeMachine();
    const MachineSnapshot before = Snapshot();
    const ProgramRun install = RunQuietly(machineDir_, program_, Switches(kInstallLog));
    // A run that waited for an answer is recorded as -1, which the reports show as not ended.
    run_.installExit = install.exitCode.value_or(-1);
    const MachineSnapshot installed = Snapshot();
    // The install's changes drive the checks: the uninstall entry, Install1.log and the shared
    // folders are all found among them.
    const SnapshotChanges installChanges = CompareSnapshots(before, installed);
    ReportRunEnd("installation", install, kInstallLog);
    std::optional<std::string> uninstaller;
    // Only a non-zero exit counts as failed; an install that waited still goes on to the checks,
    // which find its uninstaller if it wrote one.
    if (install.exitCode && *install.exitCode != 0) {
      // A quiet installation that fails takes back what it did; what it left is a finding.
      ReportLeftovers(installChanges, install.shortcutFiles, "the failed installation");
    } else {
      uninstaller = CheckInstallation(install, before, installChanges);
    }
    // Without an uninstaller the uninstall does not run, and uninstallExit keeps the value a
    // VerifyRun starts with.
    if (uninstaller) {
      const ProgramRun uninstall = RunQuietly(machineDir_, *uninstaller, Switches(kUninstallLog));
      run_.uninstallExit = uninstall.exitCode.value_or(-1);
      ReportRunEnd("uninstallation", uninstall, kUninstallLog);
      // Leftovers are measured against the machine before the install, so anything the two runs
      // together added, changed or removed is reported.
      ReportLeftovers(CompareSnapshots(before, Snapshot()), install.shortcutFiles,
                      "the uninstallation");
    }
    run_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The result is moved out, so each Verifier gives one Run.
    return std::move(run_);
  }

 private:
  void Add(Verdict verdict, std::string what, std::string where, std::string message) {
    run_.findings.push_back({verdict, std::move(what), std::move(where), std::move(message)});
  }

  void MakeMachine() {
    const auto system = sim::SystemNamed(run_.os);
    if (!system) throw std::runtime_error("unknown system " + run_.os);
    const UserKind& kind = KindOf(run_.user);
    sim::MachineDescription d = sim::NewMachineDescription(
        *system, {.userName = std::string(kind.account), .administrator = kind.administrator});
    // The scratch folder holds the machine, the logs and, for a packed source, the download.
    machineDir_ = scratch_ / "machine";
    fs::create_directories(scratch_ / "logs");
    d.drives[kLogDrive] = scratch_ / "logs";
    if (source_.packed) {
      // A download lies in a folder of its own; a link (or a copy) keeps the vendor's file out
      // of the machine's reach.
      const fs::path download = scratch_ / "download";
      fs::create_directories(download);
      const fs::path exe = download / source_.path.filename();
      std::error_code ec;
      // When a hard link cannot be made, for instance across file systems, the file is copied
      // instead.
      fs::create_hard_link(source_.path, exe, ec);
      if (ec) fs::copy_file(source_.path, exe, fs::copy_options::overwrite_existing);
      d.drives[kMediumDrive] = download;
      // The packed program lies in the root of D:, its name converted to CP1252.
      program_ = std::string{kMediumDrive} + ":\\" + Utf8ToCp1252(exe.filename().string());
    } else {
      // The medium's folder itself becomes D:, with Setup.exe in its root.
      d.drives[kMediumDrive] = fs::absolute(source_.path);
      program_ = std::string{kMediumDrive} + ":\\Setup.exe";
    }
    // As on a real Windows, the program-files folder exists (a user without administrator
    // rights may not change it, nor the Windows directory: the new machine's description says
    // so), as the list of installed programs does.
    const std::string programFiles =
        system->layout == sim::ProfileLayout::kGermanXp ? "C:\\Programme" : "C:\\Program Files";
    // A German XP keeps each user's temporary folder in the profile, where the user may write.
    if (system->layout == sim::ProfileLayout::kGermanXp) {
      d.tempDir = sim::ShellFolderPath(d, SpecialFolder::kProfile) + "\\Lokale Einstellungen\\Temp";
    }
    // Create writes the machine to its folder; it is then reopened to add the folders and keys a
    // fresh Windows has.
    sim::SimMachine::Create(machineDir_, d);
    sim::SimMachine machine(machineDir_);
    for (const std::string& folder : {programFiles, d.tempDir}) {
      // A folder that does not map to the host is skipped.
      if (const auto host = machine.paths().ToHostUnicode(folder)) fs::create_directories(*host);
    }
    for (const RegistryRoot root : {RegistryRoot::kLocalMachine, RegistryRoot::kCurrentUser}) {
      machine.registry().CreateKey(root, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    }
    // Every Windows keeps the counts of its shared files, which installations add to.
    machine.registry().CreateKey(RegistryRoot::kLocalMachine,
                                 "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");
    // The keys are saved so that the machines opened later from the folder find them.
    machine.registry().Save();
  }

  static std::vector<std::string> Switches(const char* log) {
    // e.g. Switches("install.log") gives /QUIET and /LOG=L:\install.log.
    return {"/QUIET", std::string("/LOG=") + kLogDrive + ":\\" + log};
  }

  MachineSnapshot Snapshot() {
    // Opened from the folder each time, so the snapshot holds what the last program run left
    // there.
    sim::SimMachine machine(machineDir_);
    return TakeSnapshot(machineDir_, machine.registry().ToText());
  }

  void ReportRunEnd(const std::string& what, const ProgramRun& run, const char* log) {
    // A run with no exit code waited for an answer; the stop reason goes into the message.
    if (!run.exitCode) {
      Add(Verdict::kFault, what, "",
          "the quiet " + what + " waited for an answer that nobody gives: " + run.stop);
      return;
    }
    if (*run.exitCode == 0) return;
    std::string message = "the quiet " + what + " ended with " + std::to_string(*run.exitCode);
    // Each failure line of the log is appended, e.g. "the quiet installation ended with 3; LINE;
    // LINE".
    for (const std::string& line : FailureLines(scratch_ / "logs" / log)) message += "; " + line;
    Add(Verdict::kFault, what, "", message);
  }

  // Checks what the installation left against the medium; the uninstaller to run, if any.
  std::optional<std::string> CheckInstallation(const ProgramRun& install,
                                               const MachineSnapshot& before,
                                               const SnapshotChanges& changes) {
    sim::SimMachine machine(machineDir_);
    FileSystem& files = machine.platform().files;
    const std::optional<std::string> entry = FindUninstallEntry(changes);

    // Where the installation went: the uninstall entry says it, else the log it wrote.
    std::string target;
    // The entry's InstallLocation comes first; a missing or DWORD value leaves the target empty
    // for the search below.
    if (entry) target = EntryText(machine, *entry, "InstallLocation").value_or("");
    if (target.empty()) {
      for (const std::string& file : changes.addedFiles) {
        // With no break, the last added Install1.log wins; its folder is converted from the
        // snapshot's UTF-8 to CP1252.
        if (SameTextNoCase(NameOf(file), "Install1.log")) target = Utf8ToCp1252(FolderOf(file));
      }
    }
    if (target.empty()) {
      // Without a target nothing else can be checked, so no uninstall runs either.
      Add(Verdict::kFault, "log", "",
          "the installation wrote no Install1.log: the uninstaller has nothing to go by");
      return std::nullopt;
    }
    run_.targetDir = Utf8(target);
    const std::string targetDir = AddBackslash(target);

    CheckFiles(files, targetDir);
    CheckShortcuts(files, install.shortcuts);
    // The uninstaller is expected directly in the target folder.
    const std::string uninstaller = targetDir + "Uninstal.exe";
    if (!files.FileExists(uninstaller)) {
      Add(Verdict::kFault, "file", Utf8(uninstaller), "the uninstaller was not installed");
    }
    if (entry) {
      CheckEntry(machine, files, *entry, target, uninstaller);
    } else if (KindOf(run_.user).administrator) {
      Add(Verdict::kFault, "uninstall entry", "",
          "the installation made no uninstall entry: the program is missing from the list of "
          "installed programs");
    }
    ReportSharedFolders(before, changes, install.shortcutFiles);
    // The uninstall runs only if the uninstaller file exists, whatever the entry says.
    return files.FileExists(uninstaller) ? std::optional(uninstaller) : std::nullopt;
  }

  void CheckFiles(FileSystem& files, const std::string& targetDir) {
    // The medium as the installation read it: beside the program, or packed inside it.
    PackProbe probe = ProbePackedMedium(files, program_);
    const std::string sourceDir = AddBackslash(ExtractFilePath(program_));
    std::optional<PackedFileSystem> packed;
    if (probe.state == PackState::kPacked)
      packed.emplace(files, std::move(*probe.medium), sourceDir);
    FileSystem& medium = packed ? static_cast<FileSystem&>(*packed) : files;

    // A user without administrator rights installs for himself, the files for the Windows
    // directory beside the program.
    const std::vector<ListedFile> listed =
        ListedFiles(medium, sourceDir, targetDir,
                    KindOf(run_.user).administrator ? GetWindowsDir(files) : targetDir);
    std::vector<std::string> logged;
    for (const std::string& line :
         ReadIniSection(files, targetDir + "Install1.log", "InstalledFiles")) {
      // Keeps the text after the first '=', so "File1=C:\x" gives C:\x; a line without '=' is kept
      // whole.
      logged.push_back(line.substr(line.find('=') + 1));
    }
    for (const ListedFile& f : listed) {
      const std::optional<std::string> installed = ReadWholeFile(files, f.destination);
      const std::string where = Utf8(f.destination);
      if (!installed) {
        Add(Verdict::kFault, "file", where,
            "not installed" + (f.bytes
                                   ? std::string()
                                   : ": its source " + Utf8(NameOf(f.source)) + " " + f.problem));
        continue;
      }
      // A file the medium cannot supply should not exist, so finding it installed is a fault.
      if (!f.bytes) {
        Add(Verdict::kFault, "file", where,
            "installed although its source " + Utf8(NameOf(f.source)) + " " + f.problem);
      } else if (*installed != *f.bytes) {
        Add(Verdict::kFault, "file", where,
            "differs from " + Utf8(NameOf(f.source)) + " on the medium" +
                (IsCompressedName(NameOf(f.source)) ? " as it expands" : ""));
      }
      // Each installed listed file must also appear in the log, compared without case or trailing
      // backslashes.
      const bool inLog = std::any_of(logged.begin(), logged.end(), [&](const std::string& l) {
        return SamePath(l, f.destination);
      });
      if (!inLog) {
        Add(Verdict::kFault, "log", where,
            "Install1.log does not list it, so the uninstaller leaves it behind");
      }
    }
  }

  void CheckShortcuts(FileSystem& files, const std::vector<ShortcutRequest>& shortcuts) {
    for (const ShortcutRequest& s : shortcuts) {
      // A shortcut whose file is missing is not checked for its target.
      if (!files.FileExists(s.linkFile)) {
        Add(Verdict::kFault, "shortcut", Utf8(s.linkFile), "the shortcut file is missing");
      } else if (!files.FileExists(s.target)) {
        Add(Verdict::kFault, "shortcut", Utf8(s.linkFile),
            "points at " + Utf8(s.target) + ", which the installation did not install");
      }
    }
  }

  void CheckEntry(sim::SimMachine& machine, FileSystem& files, const std::string& key,
                  const std::string& target, const std::string& uninstaller) {
    const std::string where = key;
    // Each value is read afresh from the registry through EntryText.
    const auto value = [&](const char* name) { return EntryText(machine, key, name); };
    // e.g. C:\Prog\Uninstal.exe is expected with its quotes, and the quiet form with " /QUIET"
    // after them; both are compared without case.
    const std::string quoted = "\"" + uninstaller + "\"";
    const auto uninstall = value("UninstallString");
    if (!uninstall || !SameTextNoCase(*uninstall, quoted)) {
      Add(Verdict::kFault, "uninstall entry", where,
          "UninstallString is " + (uninstall ? "\"" + Utf8(*uninstall) + "\"" : "missing") +
              ", not " + Utf8(quoted));
    }
    const auto quiet = value("QuietUninstallString");
    if (!quiet || !SameTextNoCase(*quiet, quoted + " /QUIET")) {
      Add(Verdict::kFault, "uninstall entry", where,
          "QuietUninstallString is " + (quiet ? "\"" + Utf8(*quiet) + "\"" : "missing") + ", not " +
              Utf8(quoted) + " /QUIET");
    }
    const auto location = value("InstallLocation");
    if (!location || !SamePath(*location, target)) {
      Add(Verdict::kFault, "uninstall entry", where,
          "InstallLocation is " + (location ? "\"" + Utf8(*location) + "\"" : "missing") +
              ", not the target directory " + Utf8(target));
    }
    const auto name = value("DisplayName");
    if (!name || name->empty()) {
      Add(Verdict::kFault, "uninstall entry", where,
          "DisplayName is missing: the list of installed programs shows the key's name");
    }
    const auto icon = value("DisplayIcon");
    // For a quoted value only the part inside the quotes is looked for, so an icon index after the
    // closing quote does not matter.
    if (!icon || !files.FileExists(Unquoted(*icon))) {
      Add(Verdict::kFault, "uninstall entry", where,
          "DisplayIcon " + (icon ? Utf8(*icon) : std::string("(missing)")) +
              " names no installed file: the main program is not among the files of the medium");
    }
  }

  // Files written into folders that were there before the installation (the Windows
  // directory, a program-files root, the desktop): other programs keep their files there.
  void ReportSharedFolders(const MachineSnapshot& before, const SnapshotChanges& changes,
                           const std::vector<std::string>& shortcuts) {
    // A std::map, so shared folders are reported in name order.
    std::map<std::string, std::vector<std::string>> byFolder;
    for (const std::string& file : changes.addedFiles) {
      // Shortcut files are not counted as files in shared folders.
      if (IsShortcut(file, shortcuts)) continue;
      const std::string folder = FolderOf(file);
      // Only folders that existed before count; a folder the installation made is its own.
      if (before.folders.contains(folder)) byFolder[folder].push_back(NameOf(file));
    }
    // Every replaced file is a fault, whatever folder it lies in.
    for (const std::string& file : changes.changedFiles) {
      Add(Verdict::kFault, "file", file,
          "was there before the installation and was replaced: another program's file is lost");
    }
    for (const auto& [folder, names] : byFolder) {
      std::string list;
      for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
      // A shared target folder is a fault; every other shared folder gets a warning.
      if (SameTextNoCase(folder, run_.targetDir)) {
        // Its uninstaller and log lie among other programs' files, and the next program
        // installed there the same way replaces them.
        Add(Verdict::kFault, "shared folder", folder,
            "the target directory was there before the installation, a folder that other "
            "programs share (" +
                list + "): install into a folder of the program's own");
      } else {
        Add(Verdict::kWarning, "shared folder", folder,
            "the installation writes into a folder that was there before and that other "
            "programs share (" +
                list +
                "): a file of the same name there is replaced, and the uninstaller "
                "deletes it");
      }
    }
  }

  static bool IsShortcut(const std::string& file, const std::vector<std::string>& shortcuts) {
    return std::find(shortcuts.begin(), shortcuts.end(), file) != shortcuts.end();
  }

  // What stays of the run `after` ("the uninstallation") that should have left nothing.
  void ReportLeftovers(const SnapshotChanges& left, const std::vector<std::string>& shortcuts,
                       const std::string& after) {
    const std::string stays = "stays behind after " + after;
    for (const std::string& file : left.addedFiles) {
      if (IsShortcut(file, shortcuts)) {
        Add(Verdict::kFault, "shortcut", file, stays);
      } else if (LowerCp1252(Utf8ToCp1252(NameOf(file))).find("beispiel.") != std::string::npos) {
        Add(Verdict::kByDesign, "file", file,
            "example data stays behind: the user may have changed it");
      } else {
        Add(Verdict::kFault, "file", file, stays);
      }
    }
    // A folder inside another one that stays is named with it.
    for (const std::string& folder : left.addedFolders) {
      // A folder whose parent also stays is skipped, so only the topmost leftover folder of a tree
      // is reported.
      if (std::find(left.addedFolders.begin(), left.addedFolders.end(), FolderOf(folder)) !=
          left.addedFolders.end()) {
        continue;
      }
      Add(Verdict::kFault, "folder", folder, stays);
    }
    // Every other kind of change is a fault; each row pairs one list of the changes with its label
    // and message.
    const struct {
      const std::vector<std::string>& items;
      const char* what;
      std::string message;
    } rows[] = {
        {left.changedFiles, "file", "was there before and is changed"},
        {left.removedFiles, "file", "was there before and is gone"},
        {left.removedFolders, "folder", "was there before and is gone"},
        {left.addedKeys, "registry key", stays},
        {left.addedValues, "registry value", stays},
        {left.changedValues, "registry value", "was there before and is changed"},
        {left.removedKeys, "registry key", "was there before and is gone"},
        {left.removedValues, "registry value", "was there before and is gone"},
    };
    for (const auto& row : rows) {
      for (const std::string& item : row.items) Add(Verdict::kFault, row.what, item, row.message);
    }
  }

  VerifySource source_;
  fs::path scratch_;
  // Set by MakeMachine; every later step opens the machine from here.
  fs::path machineDir_;
  std::string program_;  // CP1252
  // Filled step by step, then moved out at the end of Run.
  VerifyRun run_;
};

}  // namespace

bool VerifyRun::Clean() const {
  // Both exits must be exactly 0, so a run that did not end or was not run is never clean; a
  // single fault also spoils it, while warnings and by-design findings do not.
  return installExit == 0 && uninstallExit == 0 &&
         std::none_of(findings.begin(), findings.end(),
                      [](const VerifyFinding& f) { return f.verdict == Verdict::kFault; });
}

const std::vector<std::string>& DefaultVerifySystems() {
  // The systems run when --os is not given.
  static const std::vector<std::string> systems{"xp", "7", "10", "11"};
  return systems;
}

const std::vector<VerifyUser>& DefaultVerifyUsers() {
  static const std::vector<VerifyUser> users{VerifyUser::kAdministrator, VerifyUser::kStandard,
                                             VerifyUser::kForeign};
  return users;
}

const char* VerifyUserName(VerifyUser user) { return KindOf(user).name; }

// An exact, case-sensitive match on the kind's name.
bool VerifyUserNamed(const std::string& name, VerifyUser& user) {
  for (const UserKind& k : kUsers) {
    if (name == k.name) {
      user = k.user;
      return true;
    }
  }
  return false;
}

std::string SystemTitle(const std::string& os) {
  for (const SystemName& s : kSystems) {
    if (os == s.os) return s.title;
  }
  // An unknown name is shown as given.
  return os;
}

// Any system the simulator knows is accepted, including one missing from kSystems, which then
// shows by its short name.
bool IsVerifySystem(const std::string& os) { return sim::SystemNamed(os).has_value(); }

VerifyRun VerifyOnce(const VerifySource& source, const std::string& os, VerifyUser user,
                     const fs::path& scratch) {
  // A fresh Verifier for each run, so no state passes from one run to the next.
  return Verifier(source, os, user, scratch).Run();
}

}  // namespace setup::medium
