// The uninstaller over many random logs on a machine whose every file and folder is known: logs
// with numbers in any order and with gaps, paths in and out of the program folder, "..", roots,
// network and device paths, the Windows directory, profile folders, empty and overlong values,
// and any user, group and start-menu name. Whatever the log says, the uninstaller removes no
// file but the logged ones and those of the program folder, the group and the two shortcuts,
// where these are folders it may remove at all, and never a folder of the Windows directory.
//
// Which files the log names is read here from its text, not by the uninstaller's parser: every
// removal outside what the log and the rules allow fails a case.
//
// Each case has its own seed; a failing case prints it. SETUP_PROPERTY_SEED=N runs the cases
// from N on, SETUP_PROPERTY_CASES the number of cases (default 150).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/batch_interpreter.h"
#include "reliability/demo_medium.h"
#include "support/installed_demo.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"
#include "sys/text_case.h"

namespace setup::test {
namespace {

namespace fs = std::filesystem;

const std::string kUser1 = kUserProfile;
const std::string kUser2 = "C:\\Dokumente und Einstellungen\\Benutzer2";
const std::string kWindows = "C:\\WINDOWS";

// The machine's files, in CP1252 Windows paths.
const std::vector<std::string> kWorldFiles{
    "C:\\boot.ini",
    "C:\\uninstal.exe",
    "C:\\WINDOWS\\DEMOLIB.DLL",
    "C:\\WINDOWS\\uninstal.exe",
    "C:\\WINDOWS\\system32\\kernel32.dll",
    "C:\\WINDOWS\\system32\\uninstal.exe",
    "C:\\WINDOWS\\Temp\\uninstal.exe",
    "C:\\Programme\\uninstal.exe",
    "C:\\Programme\\Demo\\DEMO.EXE",
    "C:\\Programme\\Demo\\DATEN.DAT",
    "C:\\Programme\\Demo\\Hilfe\\HILFE.HLP",
    "C:\\Programme\\Demo\\Daten\\Brief.txt",
    "C:\\Programme\\Andere\\ANDERE.EXE",
    "C:\\Programme\\Andere\\uninstal.exe",
    "C:\\Dokumente und Einstellungen\\uninstal.exe",
    kUser1 + "\\uninstal.exe",
    kUser1 + "\\Eigene Dateien\\Brief.doc",
    ProgramsOf(kUser1) + "\\Demo\\Demo.LNK",
    ProgramsOf(kUser1) + "\\Zubeh\xF6r\\Rechner.LNK",
    StartMenuOf(kUser1) + "\\Demo.LNK",
    DesktopOf(kUser1) + "\\Demo.LNK",
    DesktopOf(kUser1) + "\\Rechner.LNK",
    ProgramsOf(kUser2) + "\\Demo\\Demo.LNK",
    ProgramsOf(kUser2) + "\\Zubeh\xF6r\\Rechner.LNK",
    DesktopOf(kUser2) + "\\Demo.LNK",
};

// Values for a log's file entries: files inside and outside the program folder, and every
// kind of path a damaged or hand-edited log may hold.
const std::vector<std::string> kLoggedPaths{
    "C:\\Programme\\Demo\\DEMO.EXE",
    "c:\\programme\\demo\\daten.dat",
    "C:\\Programme\\Demo\\Hilfe\\HILFE.HLP",
    "c:\\programme\\demo\\uninstal.exe",
    "C:\\Programme\\Andere\\ANDERE.EXE",
    "C:\\Programme\\Andere\\uninstal.exe",
    "C:\\WINDOWS\\DEMOLIB.DLL",
    "C:\\WINDOWS\\uninstal.exe",
    "C:\\WINDOWS\\system32\\uninstal.exe",
    "C:\\WINDOWS\\Temp\\uninstal.exe",
    "c:\\windows\\system32\\kernel32.dll",
    "C:\\",
    "C:\\uninstal.exe",
    "C:\\Programme\\uninstal.exe",
    "c:\\programme\\demo\\..",
    "c:\\programme\\demo\\..\\uninstal.exe",
    "c:\\programme\\demo\\..\\..\\windows\\uninstal.exe",
    "C:\\Programme\\Demo\\.\\Hilfe\\..\\uninstal.exe",
    "\\\\server\\share\\uninstal.exe",
    "\\\\?\\C:\\WINDOWS\\uninstal.exe",
    "\\\\.\\C:\\Programme\\Demo\\DEMO.EXE",
    "\\\\host\\C$\\Programme\\Andere\\uninstal.exe",
    "C:\\Dokumente und Einstellungen\\uninstal.exe",
    kUser1 + "\\uninstal.exe",
    kUser1 + "\\Eigene Dateien\\Brief.doc",
    "uninstal.exe",
    "DEMO.EXE",
    "",
    std::string(1500, 'a') + "\\uninstal.exe",
    "C:\\Programme\\Demo\\" + std::string(300, 'b') + ".exe",
};

const std::vector<std::string> kUsers{"",
                                      kUser1,
                                      kUser2,
                                      kWindows,
                                      "C:\\",
                                      "..\\..",
                                      "\\\\server\\share",
                                      "C:\\Dokumente und Einstellungen"};
const std::vector<std::string> kNames{"Demo",         "",
                                      "\\",           "\\\\",
                                      "..",           "..\\..",
                                      "Zubeh\xF6r",   "C:\\WINDOWS",
                                      "Demo\\..\\..", "..\\Desktop\\Rechner",
                                      "Rechner",      "/",
                                      "Demo:x",       std::string(400, 'n')};

std::string Pick(std::mt19937& random, const std::vector<std::string>& from) {
  return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// A random Install1.log, CP1252.
std::string RandomLog(std::mt19937& random) {
  std::string log;
  const auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  if (chance(90)) log += "[General]\r\nName=" + Pick(random, kNames) + "\r\n";
  log += "[InstalledFiles]\r\n";
  const int entries = std::uniform_int_distribution<int>(0, 12)(random);
  for (int i = 0; i < entries; ++i) {
    std::string key = "File" + std::to_string(std::uniform_int_distribution<int>(0, 40)(random));
    if (chance(5)) key = "File0" + key.substr(4);
    if (chance(5)) key = "Datei" + key.substr(4);
    log += key + "=" + Pick(random, kLoggedPaths) + "\r\n";
  }
  if (chance(80)) log += "[Group]\r\nName=" + Pick(random, kNames) + "\r\n";
  if (chance(80)) log += "[StartMenu]\r\nFolder=" + Pick(random, kNames) + "\r\n";
  if (chance(50)) log += "[BenutzerKonto]\r\nUserName=" + Pick(random, kUsers) + "\r\n";
  return log;
}

// Upper-case Windows paths of every file and folder on drive C:.
struct World {
  std::set<std::string> files;
  std::set<std::string> folders;
};

World Survey(TempMachine& m) {
  World world;
  const fs::path c = m.dir() / "drive_c";
  for (const auto& entry : fs::recursive_directory_iterator(c)) {
    std::string path = "C:\\" + Utf8ToCp1252(fs::relative(entry.path(), c).generic_string());
    for (char& ch : path) ch = ch == '/' ? '\\' : ch;
    (entry.is_directory() ? world.folders : world.files).insert(UpperCp1252(path));
  }
  return world;
}

// The values of the log's [InstalledFiles] entries named "File" and a number, read the plain
// way, line by line; the uninstaller's own reading of the log is what is under test.
std::vector<std::string> FilesNamedBy(const std::string& log) {
  std::vector<std::string> files;
  bool inSection = false;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    start = end + 2;
    if (line.starts_with("[")) {
      inSection = UpperCp1252(line) == "[INSTALLEDFILES]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSection || equals == std::string::npos) continue;
    const std::string key = UpperCp1252(line.substr(0, equals));
    if (key.size() > 4 && key.starts_with("FILE") &&
        key.find_first_not_of("0123456789", 4) == std::string::npos) {
      files.push_back(line.substr(equals + 1));
    }
  }
  return files;
}

bool IsSameOrBelow(const std::string& path, const std::string& folder) {
  const std::string p = UpperCp1252(path);
  const std::string f = UpperCp1252(folder);
  return p == f || (p.size() > f.size() && p.starts_with(f) && p[f.size()] == '\\');
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("\\/:") == std::string::npos;
}

// The folders the uninstaller may remove as a whole, by the rules of the program folder
// written out here once more: the folder of a logged "uninstal.exe", or of the running one,
// unless it is a root, the Windows directory or below it, the profiles folder or a profile,
// the programs folder, or a network or device path.
bool MayBeProgramFolder(const std::string& folder) {
  const std::string f = UpperCp1252(folder);
  if (f.size() <= 3 || f.starts_with("\\\\")) return false;
  if (IsSameOrBelow(f, kWindows)) return false;
  for (const std::string& refused :
       {std::string("C:\\Programme"), std::string("C:\\Dokumente und Einstellungen"), kUser1,
        kUser2}) {
    if (f == UpperCp1252(refused)) return false;
  }
  return true;
}

class UninstallProperty : public ::testing::Test {};

TEST_F(UninstallProperty, RemovesOnlyWhatTheLogAndTheGuardsAllow) {
  const char* seedText = std::getenv("SETUP_PROPERTY_SEED");
  const char* casesText = std::getenv("SETUP_PROPERTY_CASES");
  const unsigned first = seedText ? static_cast<unsigned>(std::stoul(seedText)) : 20261212u;
  const int cases = casesText ? std::stoi(casesText) : 150;

  for (int c = 0; c < cases; ++c) {
    const unsigned seed = first + static_cast<unsigned>(c);
    std::mt19937 random(seed);
    sim::MachineDescription d;
    d.programPath = "C:\\Programme\\Demo\\Uninstal.exe";
    TempMachine m(d);
    for (const std::string& file : kWorldFiles) m.PutFile(file, "bytes of " + file);
    m.PutFile("C:\\Programme\\Demo\\Uninstal.exe", "MZ");
    const std::string log = RandomLog(random);
    m.PutFile("C:\\Programme\\Demo\\INSTALL1.LOG", log);
    m.Restart();
    const World before = Survey(m);

    // Which folders and files the log and the rules leave to the uninstaller.
    std::vector<std::string> folders;
    std::set<std::string> files;
    const auto normal = [&](const std::string& p) {
      return UpperCp1252(m.machine().paths().Normalize(p, "C:\\Programme\\Demo"));
    };
    for (const std::string& logged : FilesNamedBy(log)) {
      if (logged.starts_with("\\\\")) continue;  // no network or device path is touched
      files.insert(normal(logged));
      const std::string full = normal(logged);
      const std::size_t slash = full.rfind('\\');
      if (SameTextNoCase(full.substr(slash + 1), "uninstal.exe")) {
        const std::string folder = full.substr(0, slash);
        if (MayBeProgramFolder(folder)) folders.push_back(folder);
      }
    }
    folders.push_back("C:\\PROGRAMME\\DEMO");
    const auto value = [&](const char* section, const char* key) {
      const auto entry = log.find(std::string("[") + section + "]\r\n" + key + "=");
      if (entry == std::string::npos) return std::string();
      const std::size_t start = log.find('=', entry) + 1;
      return log.substr(start, log.find('\r', start) - start);
    };
    const std::string user = value("BenutzerKonto", "UserName");
    const std::string profile = user.empty() ? kUser1 : user;
    if (IsPlainName(value("Group", "Name"))) {
      folders.push_back(UpperCp1252(ProgramsOf(profile) + "\\" + value("Group", "Name")));
    }
    if (IsPlainName(value("General", "Name"))) {
      files.insert(UpperCp1252(DesktopOf(profile) + "\\" + value("General", "Name") + ".LNK"));
      files.insert(UpperCp1252(StartMenuOf(profile) + "\\" + value("General", "Name") + ".LNK"));
    }

    PolicyUser person("Ja", {"Weiter >>", "Button1"});
    const std::string ended = RunProgram(m.machine(), m.machine().platform(), person);
    const World after = Survey(m);

    std::vector<std::string> wrong;
    const auto mayGo = [&](const std::string& path, bool folder) {
      if (!folder && files.count(path)) return true;
      for (const std::string& f : folders) {
        if (IsSameOrBelow(path, f)) return true;
      }
      return false;
    };
    for (const std::string& f : before.files) {
      if (!after.files.count(f) && !mayGo(f, false)) wrong.push_back("removed file " + f);
    }
    for (const std::string& f : before.folders) {
      if (after.folders.count(f)) continue;
      if (!mayGo(f, true) || IsSameOrBelow(f, kWindows)) wrong.push_back("removed folder " + f);
    }
    for (const std::string& f : after.files) {
      // The empty file that reserved the batch file's name is meant to stay.
      if (!before.files.count(f) && !IsSameOrBelow(f, "C:\\WINDOWS\\TEMP")) {
        wrong.push_back("made " + f);
      }
    }
    std::string report;
    for (const std::string& w : wrong) report += "\n  " + w;
    EXPECT_TRUE(ended.empty() && wrong.empty())
        << "case seed " << seed << " (rerun: SETUP_PROPERTY_SEED=" << seed
        << " SETUP_PROPERTY_CASES=1): " << ended << report << "\nlog:\n"
        << Cp1252ToUtf8(log);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace setup::test
