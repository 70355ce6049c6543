#include "reliability/demo_medium.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>

#include "app/ini_file.h"
#include "lzh/hzl_buffer.h"
#include "platform/sim/batch_interpreter.h"
#include "platform/sim/machine_description.h"
#include "platform/sim/ui/sim_ui.h"
#include "program/setup_program.h"
#include "support/installed_demo.h"
#include "sys/cp1252.h"
#include "sys/text_case.h"
#include "uninstall/logged_files.h"

namespace setup::test {

namespace fs = std::filesystem;

namespace {

std::string Compress(const std::string& bytes) {
  const auto out =
      CompressBuffer(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return std::string(out.begin(), out.end());
}

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "setup-reliability-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// The part of a host path below the machine's drive C: folder, in lower case for comparing.
std::string DriveRelative(sim::SimMachine& machine, const std::string& windowsPath) {
  const std::string full = machine.paths().Normalize(windowsPath, "C:\\");
  const auto host = machine.paths().ToHost(full);
  if (!host) return {};
  return LowerAscii(fs::relative(*host, machine.dir() / "drive_c").generic_string());
}

bool IsBelow(const std::string& path, const std::string& prefix) {
  const std::string p = LowerAscii(path);
  return p == prefix ||
         (p.size() > prefix.size() && p.starts_with(prefix) && p[prefix.size()] == '/');
}

}  // namespace

std::set<std::string> DemoMedium::WholeContents() const {
  std::set<std::string> whole;
  for (const auto& [name, bytes] : installed) whole.insert(bytes);
  return whole;
}

DemoMedium MakeDemoMedium(int count) {
  DemoMedium m;
  std::string lst =
      "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
      "[Group]\r\nName=Demo\r\n[programfiles]\r\n";
  for (int i = 1; i <= count; ++i) {
    // Sizes from a few bytes to a few blocks, so that writes and expansions differ in length.
    std::string content = "Datei " + std::to_string(i) + "\r\n";
    for (int k = 0; k < i * i * 37; ++k) content += static_cast<char>('a' + (k * 7 + i) % 26);
    std::string name = i == 1 ? "DEMO.EXE" : "DATEI" + std::to_string(i) + ".DAT";
    if (i == 2) name = "LIESMICH.TXT";
    if (i == 4) name = "BEISPIEL.DAT";
    m.targets[name] = content;
    if (i % 3 == 1) {
      std::string stored = name;
      stored.back() = '_';
      m.files[stored] = Compress(content);
      m.installed[stored] = content;
      name = stored;
    } else {
      m.files[name] = content;
      m.installed[name] = content;
    }
    lst += std::to_string(i) + "=" + name + "\r\n";
  }
  const std::string library = std::string(3000, 'L') + " Bibliothek";
  m.files["DEMOLIB.DL_"] = Compress(library);
  m.installed["DEMOLIB.DL_"] = library;
  m.targets["DEMOLIB.DLL"] = library;
  lst += "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\nLIESMICH.TXT=Demo Liesmich\r\n";
  m.files["Setup.lst"] = lst;
  m.files["Vertrag.Txt"] = "Lizenzvertrag";
  m.files["Setup.exe"] = "MZ Setup und Deinstallation";
  m.installed["Setup.exe"] = m.files["Setup.exe"];
  m.targets["UNINSTAL.EXE"] = m.files["Setup.exe"];
  return m;
}

MachineDir::MachineDir(const DemoMedium& medium) : dir_(MakeTempDir()) {
  sim::MachineDescription d;
  d.drives['D'] = dir_ / "medium";
  for (const auto& [name, bytes] : medium.files) WriteHostFile(dir_ / "medium" / name, bytes);
  sim::SimMachine::Create(dir_, d);
  const fs::path c = dir_ / "drive_c";
  // An earlier version of a program file and of the library, and other programs' files.
  WriteHostFile(c / "Programme/Demo/DATEI3.DAT", "alte Version");
  WriteHostFile(c / "WINDOWS/DEMOLIB.DLL", "alte Bibliothek");
  WriteHostFile(c / "WINDOWS/system32/kernel32.dll", "MZ kernel");
  WriteHostFile(c / "Programme/Andere/Andere.exe", "MZ anderes Programm");
  WriteHostFile(c / "Dokumente und Einstellungen/Benutzer1/Desktop/Andere.lnk", "L anderer Link");
}

MachineDir::MachineDir(const MachineDir& other) : dir_(MakeTempDir()) {
  fs::copy(other.dir_, dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

MachineDir::~MachineDir() {
  if (std::getenv("SETUP_KEEP_MACHINES")) return;
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::unique_ptr<sim::SimMachine> MachineDir::Open(const std::string& program,
                                                  const std::vector<std::string>& arguments) const {
  const fs::path ini = dir_ / "machine.ini";
  sim::MachineDescription d = sim::LoadMachineDescription(ini);
  d.programPath = program;
  d.arguments = arguments;
  sim::SaveMachineDescription(d, ini);
  return std::make_unique<sim::SimMachine>(dir_);
}

DriveSnapshot SnapshotDrive(const fs::path& machineDir) {
  DriveSnapshot snapshot;
  const fs::path c = machineDir / "drive_c";
  for (const auto& entry : fs::recursive_directory_iterator(c)) {
    const std::string path = fs::relative(entry.path(), c).generic_string();
    if (entry.is_directory()) {
      snapshot[path + "/"];
    } else {
      snapshot[path] = ReadHostFile(entry.path());
    }
  }
  return snapshot;
}

ChangeRules InstallationArea(sim::SimMachine& machine, const std::vector<std::string>& logged) {
  ChangeRules rules;
  std::vector<std::string> paths{kProgramDir, kFallbackDir, ProgramsOf(kUserProfile) + "\\Demo",
                                 DesktopOf(kUserProfile) + "\\Demo.lnk",
                                 StartMenuOf(kUserProfile) + "\\Demo.lnk",
                                 // The Windows-list file is the installation's own target
                                 // even in the moment between its copy and its log line.
                                 "C:\\WINDOWS\\DEMOLIB.DLL"};
  paths.insert(paths.end(), logged.begin(), logged.end());
  for (const std::string& p : paths) {
    const std::string relative = DriveRelative(machine, p);
    if (!relative.empty()) rules.allowedPrefixes.push_back(relative);
  }
  return rules;
}

std::vector<std::string> LoggedFiles(sim::SimMachine& machine) {
  std::vector<std::string> logged;
  for (const std::string& dir : {std::string(kProgramDir), std::string(kFallbackDir)}) {
    const std::vector<std::string> files = LoggedFilesInOrder(
        ReadIniSection(machine.platform().files, dir + "\\INSTALL1.LOG", "InstalledFiles"));
    logged.insert(logged.end(), files.begin(), files.end());
  }
  return logged;
}

std::vector<std::string> CheckRun(sim::SimMachine& machine, const DriveSnapshot& before,
                                  const DemoMedium& medium, const ChangeRules& rules) {
  std::vector<std::string> faults;
  const DriveSnapshot after = SnapshotDrive(machine.dir());
  const std::set<std::string> whole = medium.WholeContents();
  const auto allowed = [&](const std::string& path) {
    std::string p = path;
    if (p.ends_with("/")) p.pop_back();
    return std::any_of(rules.allowedPrefixes.begin(), rules.allowedPrefixes.end(),
                       [&](const std::string& prefix) { return IsBelow(p, prefix); });
  };
  for (const auto& [path, bytes] : before) {
    if (!after.count(path) && (!rules.mayDelete || !allowed(path))) {
      faults.push_back("deleted: " + path);
    }
  }
  // Every file or folder that is new or changed must be one the run is meant to leave: a file
  // of the medium under its installed name, byte for byte, the log, a shortcut, a folder of the
  // installation; anything else (a temporary file, a cut file, a probe) is a fault.
  const std::string temp =
      LowerAscii(DriveRelative(machine, machine.platform().files.TempDirectory()));
  for (const auto& [path, bytes] : after) {
    const auto was = before.find(path);
    if (was != before.end() && was->second == bytes) continue;
    const std::string name = UpperAscii(path.substr(path.rfind('/', path.size() - 2) + 1));
    // The uninstaller leaves the empty file in the temporary folder whose unique name its batch
    // file took: the one temporary file meant to stay.
    if (rules.mayDelete && name.starts_with("$") && name.ends_with(".TMP") && bytes.empty() &&
        IsBelow(path.substr(0, path.rfind('/')), temp)) {
      continue;
    }
    if (!allowed(path)) {
      faults.push_back((was == before.end() ? "created: " : "changed: ") + path);
    } else if (path.ends_with("/") || name.ends_with(".LOG") || name.ends_with(".LNK")) {
      continue;
    } else if (!medium.targets.count(name)) {
      faults.push_back("left behind: " + path);
    } else if (medium.targets.at(name) != bytes) {
      faults.push_back("not whole: " + path);
    }
  }
  FileSystem& files = machine.platform().files;
  for (const std::string& logged : LoggedFiles(machine)) {
    if (!files.FileExists(logged)) {
      if (!rules.mayDelete) faults.push_back("logged but missing: " + logged);
      continue;
    }
    const auto host = machine.paths().ToHost(machine.paths().Normalize(logged, "C:\\"));
    if (!host || !whole.count(ReadHostFile(*host)))
      faults.push_back("logged, not whole: " + logged);
  }
  return faults;
}

sim::UserStep PolicyUser::Next(sim::SimUi& screen) {
  if (const MessageBoxRequest* box = screen.OpenMessageBox()) {
    for (const std::string& answer : {answer_, std::string("OK"), std::string("Ja")}) {
      sim::UserAction action;
      action.kind = sim::UserAction::Kind::kAnswer;
      action.target = answer;
      if (!screen.Refusal(action)) return sim::UserStep::Act(action);
    }
    (void)box;
    return sim::UserStep::Stop("no answer fits the message box");
  }
  // A click waits while the program still has timers running: an unattended run moves on by
  // itself, and a click is for the window that then waits for the user. A timer that never stops
  // does not hold the user back for ever.
  if (screen.TimerPending() && ++passes_ < kMostPasses) return sim::UserStep::Pass();
  passes_ = 0;
  while (next_ < clicks_.size()) {
    sim::UserAction click;
    click.kind = sim::UserAction::Kind::kClick;
    click.target = clicks_[next_++];
    if (!screen.Refusal(click)) return sim::UserStep::Act(click);
    // That window did not come in this run.
  }
  if (screen.TimerPending()) return sim::UserStep::Pass();
  // Left waiting (an unattended run stops on a failure and waits, off the screen), the user
  // ends the program.
  while (quits_ < 2) {
    sim::UserAction quit;
    quit.kind = quits_++ == 0 ? sim::UserAction::Kind::kClick : sim::UserAction::Kind::kClose;
    quit.target = "Beenden";
    if (!screen.Refusal(quit)) return sim::UserStep::Act(quit);
  }
  std::string shown;
  for (const std::string& line : screen.ScreenText()) shown += "\n    | " + Cp1252ToUtf8(line);
  return sim::UserStep::Stop("the program waits for input with nothing left to do:" + shown);
}

std::string RunProgram(sim::SimMachine& machine, Platform& platform, sim::SimUser& user) {
  machine.ui().SetUser(&user);
  try {
    RunSetupProgram(platform);
  } catch (const sim::ProcessExit&) {
  } catch (const sim::UserStop& stop) {
    return "stopped: " + stop.reason;
  } catch (const std::exception& e) {
    return std::string("exception: ") + e.what();
  }
  sim::FinishProgram(machine);
  return {};
}

}  // namespace setup::test
