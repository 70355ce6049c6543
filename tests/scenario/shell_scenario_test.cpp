// The complete example installation through setup-sim, to its very end: the files and the log,
// the program group and the shortcuts (read back by an ordinary shortcut tool), the uninstall
// entry, and the profile chosen for the shortcuts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/shortcut_reader.h"
#include "support/sim_scenario.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSetupLst =
    "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
    "[Group]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EX_\r\n2=DEMO.HL_\r\n3=Liesmich.txt\r\n"
    "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\nDEMO.HLP=Demo Hilfe\r\n";

// The log the installation leaves, with the running user's profile chosen for the shortcuts;
// the folders it made for the program come first, recorded before any file.
constexpr const char* kLog =
    "[CreatedFolders]\r\nFolder1=C:\\Programme\r\nFolder2=C:\\Programme\\Demo\r\n"
    "[General]\r\nName=Demo\r\n[InstalledFiles]\r\nFile1=c:\\programme\\demo\\demo.exe\r\n"
    "File2=c:\\programme\\demo\\demo.hlp\r\nFile3=c:\\programme\\demo\\liesmich.txt\r\n"
    "File4=c:\\windows\\demolib.dll\r\nFile5=c:\\programme\\demo\\uninstal.exe\r\n"
    "[Group]\r\nName=Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
    "[GroupItems]\r\nItem1=Demo\r\nItem2=Demo Hilfe\r\n[BenutzerKonto]\r\n"
    "UserName=C:\\Dokumente und Einstellungen\\Benutzer1\r\n";

class ExampleInstallation : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    Write("medium/Setup.lst", kSetupLst);
    Write("medium/Setup.exe", "MZ Setup");
    WriteMediumTexts();
    Write("medium/DEMO.EX_", test::Compressed("MZ Demo-Programm " + std::string(2000, 'x')));
    Write("medium/DEMO.HL_", test::Compressed("Hilfe zum Demo-Programm"));
    Write("medium/DEMOLIB.DL_", test::Compressed("MZ Demo-Bibliothek"));
    NewMachine();
  }

  const std::string kProfile = "Dokumente und Einstellungen/Benutzer1/";
  const std::string kStartMenu = kProfile + "Startmenü/";

  // The four shortcuts of the example, each read back by lnkinfo.
  void ExpectShortcuts(const std::string& profile) {
    if (!test::LnkinfoInstalled()) {
      GTEST_SKIP() << "lnkinfo is not installed";
    }
    struct Expected {
      std::string file, target, description;
    };
    const std::string startMenu = profile + "Startmenü/";
    const Expected shortcuts[] = {
        {startMenu + "Programme/Demo/Demo.LNK", "C:\\Programme\\Demo\\DEMO.EXE", "Demo"},
        {startMenu + "Programme/Demo/Demo Hilfe.LNK", "C:\\Programme\\Demo\\DEMO.HLP",
         "Demo Hilfe"},
        {profile + "Desktop/Demo.LNK", "C:\\Programme\\Demo\\DEMO.EXE", "Demo"},
        {startMenu + "Demo.LNK", "C:\\Programme\\Demo\\DEMO.EXE", "Demo"},
    };
    for (const Expected& e : shortcuts) {
      SCOPED_TRACE(e.file);
      const auto info = test::ReadShortcut(dir_ / "machine" / "drive_c" / e.file);
      ASSERT_TRUE(info);
      EXPECT_EQ(info->localPath, e.target);
      EXPECT_EQ(info->description, e.description);
      EXPECT_EQ(info->workingDirectory, "C:\\Programme\\Demo");
      EXPECT_EQ(info->showCommand, 5);
    }
  }
  void ExpectUninstallEntry() {
    const std::string registry = Read("machine/registry.txt");
    EXPECT_THAT(
        registry,
        HasSubstr("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                  "Uninstall\\Demo]\n\"DisplayName\"=\"Demo deinstalieren\"\n"
                  "\"UninstallString\"=\"\\\"C:\\\\Programme\\\\Demo\\\\Uninstal.exe\\\"\"\n"));
  }
};

TEST_F(ExampleInstallation, UnattendedItEndsWithTheGroupTheEntryAndTheLogOfTheExample) {
  // The driver presses the wizard's buttons 2200 ms after the start; the user only waits.
  ASSERT_EQ(Run("wait 2500\n", " -- /s"), 0) << errors();
  EXPECT_EQ(Read("machine/drive_c/Programme/Demo/INSTALL1.LOG"), kLog);
  ExpectUninstallEntry();
  ExpectShortcuts(kProfile);
  const auto lines = journal();
  EXPECT_THAT(lines, Not(Contains(HasSubstr("shown f_Group"))));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("shown f_more"))));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("message "))));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "shell beep");
  EXPECT_EQ(lines.back(), "exit 0");
}

TEST_F(ExampleInstallation, AnAdministratorPutsTheGroupIntoAnotherProfileAndStartsTheProgram) {
  ASSERT_EQ(Run("click Weiter\nclick Weiter\nclick Ja\nclick Fertig\n"
                "select cbUsers All Users\nclick OK\n"
                "check cbDesktop\ncheck cbStartmenu\nclick Ok\n"
                "answer Ja\n"),
            0)
      << errors();
  std::string log = kLog;
  log.replace(log.find("Benutzer1"), 9, "All Users");
  EXPECT_EQ(Read("machine/drive_c/Programme/Demo/INSTALL1.LOG"), log);
  ExpectUninstallEntry();
  ExpectShortcuts("Dokumente und Einstellungen/All Users/");
  EXPECT_FALSE(Exists("machine/drive_c/" + kProfile + "Desktop/Demo.LNK"));
  const auto lines = journal();
  // The list shows the profiles as users know them; the choice keeps the folder's name.
  EXPECT_THAT(lines, Contains("shown f_Group: Programmgruppe anlegen"));
  EXPECT_THAT(lines, Contains("select f_Group.cbUsers: 0 All Users"));
  EXPECT_THAT(lines, Contains(HasSubstr("[&Ja|&Nein]: Das Programm wurde ordnungsgemäß im "
                                        "Verzeichnis \\r\\rC:\\Programme\\Demo\\r\\r"
                                        "installiert!\\r\\rFalls Sie")));
  EXPECT_THAT(lines, Contains("shell open C:\\Programme\\Demo\\DEMO.EXE in C:\\Programme\\Demo\\"));
  EXPECT_EQ(lines.back(), "exit 0");
}

}  // namespace
}  // namespace setup
