// For whom a quiet installation is, on the folder layouts of German and English XP, Windows 7
// and 10: run as the system's own account or with /ALLUSERS, the group and the shortcuts go to
// every user's common folders and come out of them again; a user without administrator rights
// installs for himself (his own programs folder, his own uninstall entry) and removes it all
// again; and the software list shows the version and the publisher that the medium names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Layout {
  const char* os;
  // Below drive C:, with slashes.
  std::string commonPrograms;
  std::string commonStartMenu;
  std::string commonDesktop;
  std::string commonProfile;  // as Install1.log records it, a Windows path
  std::string ownProfile;     // the running user's profile
  std::string ownPrograms;    // the programs folder inside a profile
  std::string ownTarget;      // where a user without rights gets the program
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.os; }

const std::string kVistaPrograms = "AppData/Roaming/Microsoft/Windows/Start Menu/Programs";

const Layout kLayouts[] = {
    {"xp", "Dokumente und Einstellungen/All Users/Startmenü/Programme",
     "Dokumente und Einstellungen/All Users/Startmenü",
     "Dokumente und Einstellungen/All Users/Desktop", "C:\\Dokumente und Einstellungen\\All Users",
     "Dokumente und Einstellungen/Benutzer1", "Startmenü/Programme",
     "Dokumente und Einstellungen/Benutzer1/Demo"},
    {"xp-en", "Documents and Settings/All Users/Start Menu/Programs",
     "Documents and Settings/All Users/Start Menu", "Documents and Settings/All Users/Desktop",
     "C:\\Documents and Settings\\All Users", "Documents and Settings/Benutzer1",
     "Start Menu/Programs", "Documents and Settings/Benutzer1/Demo"},
    {"7", "ProgramData/Microsoft/Windows/Start Menu/Programs",
     "ProgramData/Microsoft/Windows/Start Menu", "Users/Public/Desktop", "C:\\Users\\Public",
     "Users/Benutzer1", kVistaPrograms, "Users/Benutzer1/AppData/Local/Programs/Demo"},
    {"10", "ProgramData/Microsoft/Windows/Start Menu/Programs",
     "ProgramData/Microsoft/Windows/Start Menu", "Users/Public/Desktop", "C:\\Users\\Public",
     "Users/Benutzer1", kVistaPrograms, "Users/Benutzer1/AppData/Local/Programs/Demo"},
};

std::string LayoutName(const Layout& layout) {
  std::string name = std::string("Windows_") + layout.os;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

std::string Windows(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// As registry.txt holds a text in quotes: each backslash doubled.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo]";
const std::string kMachineEntry = "[HKEY_LOCAL_MACHINE\\" + kUninstallKey;
const std::string kUserEntry = "[HKEY_CURRENT_USER\\" + kUninstallKey;

class ScopeScenario : public test::SimScenario {
 protected:
  // The example medium, with `general` added to its [General] section.
  void WriteMedium(const std::string& general = "") {
    WriteDemoMedium();
    std::string list = Read("medium/Setup.lst");
    list.insert(list.find("[StartMenu]"), general);
    Write("medium/Setup.lst", list);
  }
  // Runs `program` with the command line `switches` (split as Windows splits it: quotes keep
  // blanks), nobody at the screen; the exit code
  // the program ended with (the journal's: a host's exit status would cut it to 8 bits).
  int Quiet(const std::string& program, const std::string& switches) {
    RunProgram(program, "wait 10000\n", " --command-line " + test::Quote(switches));
    // The uninstaller's batch file runs after the program, and its lines follow.
    const std::vector<std::string> lines = journal();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (line->starts_with("exit ")) return std::stoi(line->substr(5));
    }
    return -1;
  }
  std::string Log(const std::string& name = "deploy.log") const { return Read(kC + name); }
  std::string Registry() const { return Read("machine/registry.txt"); }

  // Every shortcut of the demo on drive C:, below C: with slashes.
  std::vector<std::string> DemoShortcuts() const {
    std::vector<std::string> found;
    const std::filesystem::path c = dir_ / kC;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(c)) {
      const std::string name = entry.path().filename().string();
      if (name == "Demo.LNK" || name == "Demo Hilfe.LNK") {
        found.push_back(std::filesystem::relative(entry.path(), c).string());
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }
};

// ---------------------------------------------------------------------------------------------
// All users: as the system's account, or an administrator's /ALLUSERS.

struct AllUsersRun {
  const char* what;
  const char* machineOption;
  const char* switches;
};

const AllUsersRun kAllUsersRuns[] = {
    {"AsTheSystemsAccount", "--as-system", "/QUIET /LOG=C:\\deploy.log"},
    {"WithAllUsers", "", "/QUIET /ALLUSERS /LOG=C:\\deploy.log"},
};

class AllUsersScenario : public ScopeScenario,
                         public ::testing::WithParamInterface<std::tuple<Layout, AllUsersRun>> {};

TEST_P(AllUsersScenario, TheGroupAndShortcutsAreEveryUsersAndGoAgain) {
  const auto& [l, run] = GetParam();
  WriteMedium();
  NewMachine(std::string("--os ") + l.os + " " + run.machineOption);
  ASSERT_EQ(Quiet("D:\\Setup.exe", run.switches), 0) << errors() << Log();

  const std::vector<std::string> expected = {
      l.commonDesktop + "/Demo.LNK", l.commonStartMenu + "/Demo.LNK",
      l.commonPrograms + "/Demo/Demo Hilfe.LNK", l.commonPrograms + "/Demo/Demo.LNK"};
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  // There and nowhere else: not in the profile of the account that ran Setup.
  EXPECT_EQ(DemoShortcuts(), sorted);
  EXPECT_THAT(Read(kC + "Programme/Demo/INSTALL1.LOG"),
              HasSubstr("[BenutzerKonto]\r\nUserName=" + l.commonProfile + "\r\n"));
  EXPECT_THAT(Log(), HasSubstr("program group and shortcuts for all users"));
  EXPECT_THAT(Log(), HasSubstr("shortcut C:\\" + Windows(l.commonPrograms) + "\\Demo\\Demo.LNK"));
  EXPECT_THAT(Registry(), HasSubstr(kMachineEntry));

  ASSERT_EQ(Quiet(test::kDemoUninstaller, "/QUIET /LOG=C:\\uninstall.log"), 0)
      << errors() << Log("uninstall.log");
  EXPECT_THAT(DemoShortcuts(), ::testing::IsEmpty());
  EXPECT_TRUE(Exists(kC + l.commonPrograms));
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
}

INSTANTIATE_TEST_SUITE_P(Windows, AllUsersScenario,
                         ::testing::Combine(::testing::ValuesIn(kLayouts),
                                            ::testing::ValuesIn(kAllUsersRuns)),
                         [](const auto& info) {
                           return LayoutName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).what;
                         });

// ---------------------------------------------------------------------------------------------
// A user without administrator rights.

class StandardUserScenario : public ScopeScenario, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    ScopeScenario::SetUp();
    WriteMedium();
    NewMachine(std::string("--os ") + GetParam().os + " --no-admin");
  }
};

TEST_P(StandardUserScenario, AQuietInstallationIsHisOwnAndGoesWhole) {
  const Layout& l = GetParam();
  ASSERT_EQ(Quiet("D:\\Setup.exe", "/QUIET /LOG=C:\\deploy.log"), 0) << errors() << Log();

  const std::string target = kC + l.ownTarget + "/";
  EXPECT_EQ(Read(target + "DEMO.EXE"), "MZ Demo-Programm");
  EXPECT_EQ(Read(target + "Uninstal.exe"), "MZ Setup");
  // Nothing where only an administrator may write; the library beside the program instead.
  EXPECT_EQ(Read(target + "DEMOLIB.DLL"), "MZ Demo-Bibliothek");
  EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  EXPECT_FALSE(Exists(kC + "Programme"));
  // His own entry, where Windows lists the programs of one user, and none for the machine.
  const std::string registry = Registry();
  EXPECT_THAT(registry, HasSubstr(kUserEntry));
  EXPECT_THAT(registry, Not(HasSubstr(kMachineEntry)));
  EXPECT_THAT(registry,
              HasSubstr("\"InstallLocation\"=\"" + Escaped("C:\\" + Windows(l.ownTarget)) + "\""));
  EXPECT_THAT(Log(), HasSubstr("uninstall entry HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                               "CurrentVersion\\Uninstall\\Demo written"));
  EXPECT_TRUE(Exists(kC + l.ownProfile + "/" + l.ownPrograms + "/Demo/Demo.LNK"));
  EXPECT_TRUE(Exists(kC + l.ownProfile + "/Desktop/Demo.LNK"));

  ASSERT_EQ(Quiet("C:\\" + Windows(l.ownTarget) + "\\Uninstal.exe", "/QUIET /LOG=C:\\un.log"), 0)
      << errors() << Log("un.log");
  EXPECT_THAT(Registry(), Not(HasSubstr(kUserEntry)));
  EXPECT_FALSE(Exists(target + "DEMO.EXE"));
  EXPECT_FALSE(Exists(target + "DEMOLIB.DLL"));
  EXPECT_THAT(DemoShortcuts(), ::testing::IsEmpty());
}

TEST_P(StandardUserScenario, AllUsersAreRefusedBeforeAnythingIsInstalled) {
  ASSERT_EQ(Quiet("D:\\Setup.exe", "/QUIET /ALLUSERS /LOG=C:\\deploy.log"), 1603) << errors();
  EXPECT_THAT(Log(), HasSubstr("FAILED: /ALLUSERS needs administrator rights: Benutzer1 has none"));
  EXPECT_FALSE(Exists(kC + GetParam().ownTarget));
  EXPECT_THAT(DemoShortcuts(), ::testing::IsEmpty());
  EXPECT_THAT(Registry(), Not(HasSubstr("Uninstall\\Demo]")));
}

TEST_P(StandardUserScenario, TheProgramFoldersAndWindowsAreHisToReadOnly) {
  const Layout& l = GetParam();
  // Named on the command line, the folder is not replaced by his own: the run fails.
  for (const char* dir : {"C:\\Programme\\Demo", "C:\\Program Files\\Demo", "C:\\WINDOWS\\Demo"}) {
    EXPECT_EQ(
        Quiet("D:\\Setup.exe", std::string("/QUIET /LOG=C:\\deploy.log \"/DIR=") + dir + "\""),
        1603)
        << dir << errors();
  }
  EXPECT_THAT(Log(), HasSubstr("(5: Access is denied.)"));
  EXPECT_FALSE(Exists(kC + "Programme"));
  EXPECT_FALSE(Exists(kC + "Program Files/Demo"));
  EXPECT_FALSE(Exists(kC + "WINDOWS/Demo"));
  EXPECT_FALSE(Exists(kC + l.ownTarget));
}

INSTANTIATE_TEST_SUITE_P(Windows, StandardUserScenario, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return LayoutName(info.param); });

// His wizard: the warning about the proposed folder, then his own, and his own entry.
TEST_F(ScopeScenario, AStandardUsersWizardInstallsIntoHisProgramsFolder) {
  WriteMedium();
  NewMachine("--os 10 --no-admin");
  ASSERT_EQ(Run("click Weiter\nclick Weiter\nclick Ja\nclick Fertig\nanswer OK\n"
                "click Fertig\nclick Ok\nanswer Nein\n"),
            0)
      << errors();
  EXPECT_EQ(Read(kC + "Users/Benutzer1/AppData/Local/Programs/Demo/DEMO.EXE"), "MZ Demo-Programm");
  EXPECT_THAT(Registry(), HasSubstr(kUserEntry));
  EXPECT_THAT(Read(kC + "Users/Benutzer1/AppData/Local/Programs/Demo/INSTALL1.LOG"),
              HasSubstr("[Uninstall]\r\nRoot=HKEY_CURRENT_USER\r\n"));
}

// ---------------------------------------------------------------------------------------------
// The version and the publisher in the software list.

struct SoftwareListCase {
  const char* what;
  const char* machineOption;
  std::string general;               // added to [General]
  std::string entry;                 // the registry key that holds the values
  std::vector<std::string> present;  // lines of registry.txt in that key
  std::vector<std::string> absent;   // value names that must not be there
};

void PrintTo(const SoftwareListCase& c, std::ostream* os) { *os << c.what; }

class SoftwareListScenario : public ScopeScenario,
                             public ::testing::WithParamInterface<SoftwareListCase> {};

TEST_P(SoftwareListScenario, TheEntryShowsWhatTheMediumNames) {
  const SoftwareListCase& c = GetParam();
  WriteMedium(c.general);
  NewMachine(std::string("--os 10 ") + c.machineOption);
  ASSERT_EQ(Quiet("D:\\Setup.exe", "/QUIET"), 0) << errors();
  const std::string registry = Registry();
  const std::size_t at = registry.find(c.entry);
  ASSERT_NE(at, std::string::npos) << registry;
  const std::string key = registry.substr(at, registry.find("\n\n", at) - at);
  for (const std::string& line : c.present) EXPECT_THAT(key, HasSubstr("\n" + line + "\n")) << key;
  for (const std::string& name : c.absent) EXPECT_THAT(key, Not(HasSubstr(name))) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Media, SoftwareListScenario,
    ::testing::Values(
        SoftwareListCase{"VersionAndPublisher",
                         "",
                         "Version=2.10.3\r\nPublisher=Beispiel GmbH\r\n",
                         kMachineEntry,
                         {"\"DisplayVersion\"=\"2.10.3\"", "\"VersionMajor\"=dword:00000002",
                          "\"VersionMinor\"=dword:0000000a", "\"Publisher\"=\"Beispiel GmbH\""},
                         {}},
        SoftwareListCase{"OneUsersEntryToo",
                         "--no-admin",
                         "Version=1.0\r\nPublisher=Beispiel GmbH\r\n",
                         kUserEntry,
                         {"\"DisplayVersion\"=\"1.0\"", "\"VersionMajor\"=dword:00000001",
                          "\"VersionMinor\"=dword:00000000", "\"Publisher\"=\"Beispiel GmbH\""},
                         {}},
        // Shown as it is, but no numbers that would compare wrongly.
        SoftwareListCase{"AVersionThatIsNoNumber",
                         "",
                         "Version=1.0 beta\r\n",
                         kMachineEntry,
                         {"\"DisplayVersion\"=\"1.0 beta\""},
                         {"VersionMajor", "VersionMinor", "Publisher"}},
        SoftwareListCase{"AnOlderMediumWithoutThem",
                         "",
                         "",
                         kMachineEntry,
                         {"\"DisplayName\"=\"Demo deinstalieren\""},
                         {"DisplayVersion", "VersionMajor", "VersionMinor", "Publisher"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace setup
