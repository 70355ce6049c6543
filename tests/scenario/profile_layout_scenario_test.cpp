// The example installed and removed again on the folder layouts of the Windows versions people
// use (German and English XP, Windows 7 and 10): unattended, for another user chosen in the
// dialog and for all users, the group and the shortcuts land in the folders that Windows shows,
// and the uninstaller finds and removes them by the profile the log records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::Contains;

struct Layout {
  const char* os;
  std::string profiles;         // the profiles folder below drive C:, with a trailing slash
  std::string programs;         // inside a profile
  std::string startMenu;        // inside a profile
  std::string common;           // the entry of the profile of all users
  std::string commonPrograms;   // below drive C:
  std::string commonStartMenu;  // below drive C:
  std::string commonDesktop;    // below drive C:
  // Windows' own name of the profiles folder, for the log.
  std::string profilesWindows;
};

// The system's name is all a failing case needs to show.
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.os; }

const std::string kVistaMenu = "AppData/Roaming/Microsoft/Windows/Start Menu";

const Layout kLayouts[] = {
    {"xp", "Dokumente und Einstellungen/", "Startmenü/Programme", "Startmenü", "All Users",
     "Dokumente und Einstellungen/All Users/Startmenü/Programme",
     "Dokumente und Einstellungen/All Users/Startmenü",
     "Dokumente und Einstellungen/All Users/Desktop", "C:\\Dokumente und Einstellungen\\"},
    {"xp-en", "Documents and Settings/", "Start Menu/Programs", "Start Menu", "All Users",
     "Documents and Settings/All Users/Start Menu/Programs",
     "Documents and Settings/All Users/Start Menu", "Documents and Settings/All Users/Desktop",
     "C:\\Documents and Settings\\"},
    {"7", "Users/", kVistaMenu + "/Programs", kVistaMenu, "Public",
     "ProgramData/Microsoft/Windows/Start Menu/Programs",
     "ProgramData/Microsoft/Windows/Start Menu", "Users/Public/Desktop", "C:\\Users\\"},
    {"10", "Users/", kVistaMenu + "/Programs", kVistaMenu, "Public",
     "ProgramData/Microsoft/Windows/Start Menu/Programs",
     "ProgramData/Microsoft/Windows/Start Menu", "Users/Public/Desktop", "C:\\Users\\"},
};

constexpr const char* kChooseThen =
    "click Weiter\nclick Weiter\nclick Ja\nclick Fertig\nselect cbUsers ";
constexpr const char* kBothShortcuts =
    "\nclick OK\ncheck cbDesktop\ncheck cbStartmenu\nclick Ok\n"
    "answer Nein\n";

class ProfileLayoutScenario : public test::SimScenario,
                              public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    Write("medium/Setup.lst",
          "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n"
          "[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n"
          "[programfiles]\r\n1=DEMO.EX_\r\n2=Liesmich.txt\r\n[Items]\r\nDEMO.EXE=Demo\r\n"
          "Liesmich.txt=Demo Hilfe\r\n");
    Write("medium/Setup.exe", "MZ Setup");
    WriteMediumTexts("Neu\r\n");
    Write("medium/DEMO.EX_", test::Compressed("MZ Demo-Programm"));
    NewMachine("--os " + std::string(GetParam().os));
    // A second user, whose profile that Windows laid out when she first logged on, with
    // another program's group that has to survive.
    const Layout& l = GetParam();
    Write(kC + l.profiles + "Anna/Desktop/Notizen.txt", "x");
    Write(kC + l.profiles + "Anna/" + l.programs + "/Zubehör/Rechner.LNK", "LNK");
  }

  // The group with both entries, and the two single shortcuts, in these folders (below C:).
  void ExpectShortcuts(const std::string& programs, const std::string& startMenu,
                       const std::string& desktop) {
    EXPECT_TRUE(Exists(kC + programs + "/Demo/Demo.LNK")) << programs;
    EXPECT_TRUE(Exists(kC + programs + "/Demo/Demo Hilfe.LNK")) << programs;
    EXPECT_TRUE(Exists(kC + startMenu + "/Demo.LNK")) << startMenu;
    EXPECT_TRUE(Exists(kC + desktop + "/Demo.LNK")) << desktop;
  }
  void UninstallAndExpectGone(const std::string& programs, const std::string& startMenu,
                              const std::string& desktop) {
    ASSERT_EQ(RunProgram(test::kDemoUninstaller, test::kUninstallEverything), 0) << errors();
    EXPECT_FALSE(Exists(kC + "Programme/Demo"));
    EXPECT_FALSE(Exists(kC + programs + "/Demo"));
    EXPECT_TRUE(Exists(kC + programs));
    EXPECT_FALSE(Exists(kC + startMenu + "/Demo.LNK"));
    EXPECT_FALSE(Exists(kC + desktop + "/Demo.LNK"));
    EXPECT_TRUE(
        Exists(kC + GetParam().profiles + "Anna/" + GetParam().programs + "/Zubehör/Rechner.LNK"));
    EXPECT_THAT(journal(), Contains("shell notify C:\\" + Windows(desktop)));
  }
  std::string LoggedProfile() {
    const std::string log = Read(kC + "Programme/Demo/INSTALL1.LOG");
    const auto at = log.find("UserName=");
    return at == std::string::npos ? "" : log.substr(at + 9, log.find('\r', at) - at - 9);
  }
  static std::string Windows(std::string path) {
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }
};

TEST_P(ProfileLayoutScenario, UnattendedTheRunningUsersOwnFolders) {
  const Layout& l = GetParam();
  ASSERT_EQ(Run("wait 2500\n", " -- /s"), 0) << errors();
  const std::string profile = l.profiles + "Benutzer1/";
  EXPECT_EQ(LoggedProfile(), l.profilesWindows + "Benutzer1");
  ExpectShortcuts(profile + l.programs, profile + l.startMenu, profile + "Desktop");
  EXPECT_THAT(journal(), Contains("shell notify C:\\" + Windows(profile + l.programs)));
  UninstallAndExpectGone(profile + l.programs, profile + l.startMenu, profile + "Desktop");
}

TEST_P(ProfileLayoutScenario, AnotherUserChosenGetsThemInHerProfile) {
  const Layout& l = GetParam();
  ASSERT_EQ(Run(kChooseThen + std::string("Anna") + kBothShortcuts), 0) << errors();
  const std::string profile = l.profiles + "Anna/";
  EXPECT_EQ(LoggedProfile(), l.profilesWindows + "Anna");
  ExpectShortcuts(profile + l.programs, profile + l.startMenu, profile + "Desktop");
  EXPECT_FALSE(Exists(kC + l.profiles + "Benutzer1/Desktop/Demo.LNK"));
  // The shell learns of the folder that changed, not of the running user's own.
  EXPECT_THAT(journal(), Contains("shell notify C:\\" + Windows(profile + l.programs)));
  UninstallAndExpectGone(profile + l.programs, profile + l.startMenu, profile + "Desktop");
}

TEST_P(ProfileLayoutScenario, AllUsersGetTheCommonFolders) {
  const Layout& l = GetParam();
  ASSERT_EQ(Run(kChooseThen + l.common + kBothShortcuts), 0) << errors();
  EXPECT_EQ(LoggedProfile(), l.profilesWindows + l.common);
  ExpectShortcuts(l.commonPrograms, l.commonStartMenu, l.commonDesktop);
  UninstallAndExpectGone(l.commonPrograms, l.commonStartMenu, l.commonDesktop);
}

INSTANTIATE_TEST_SUITE_P(Windows, ProfileLayoutScenario, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) {
                           std::string name = info.param.os;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return "Windows_" + name;
                         });

}  // namespace
}  // namespace setup
