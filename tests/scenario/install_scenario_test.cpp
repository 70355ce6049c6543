// Whole installations through setup-sim: the example medium from start to finish, the ways the
// file lists can be written, an abort in the middle, a second installation over an older log,
// and an unattended run for a user who may not write the proposed directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kTarget = test::SimScenario::kC + "Programme/Demo/";
const std::string kProgram = "MZ\x90\x00 Demo-Programm " + std::string(3000, 'x');
const std::string kHelp = "Hilfe zu Demo\r\n\xC4nderungen\r\n";
const std::string kLibrary = std::string(5000, '\x01') + "DLL";
const std::string kSetupExe = "MZ Setup.exe, das Installationsprogramm";

using test::Compressed;

// Through the wizard to "Fertig": welcome, readme hint, licence accepted.
constexpr const char* kToPath = "click Weiter\nclick Weiter\nclick Ja\n";
// The program group step after the copy: the user who gets the group, the two shortcuts, and
// no start of the program.
constexpr const char* kGroupStep = "click OK\nclick Ok\nanswer Nein\n";

class InstallScenario : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    WriteMediumTexts();
    Write("medium/Setup.exe", kSetupExe);
  }
  // A medium whose [programfiles] section holds `lines`, with the plain files A.TXT to D.TXT.
  void ListMedium(const std::string& lines, const std::string& machineOptions = "") {
    Write(
        "medium/Setup.lst",
        "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[programfiles]\r\n" + lines);
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"}) {
      Write(std::string("medium/") + name, name);
    }
    NewMachine(machineOptions);
  }
  std::vector<std::string> Logged() const {
    std::vector<std::string> files;
    std::string log = Read(kTarget + "INSTALL1.LOG");
    std::size_t at = 0;
    while ((at = log.find("\r\nFile", at)) != std::string::npos) {
      at += 2;
      files.push_back(log.substr(at, log.find("\r\n", at) - at));
    }
    return files;
  }
};

TEST_F(InstallScenario, TheExampleMediumInstallsItsFilesAndLog) {
  Write(
      "medium/Setup.lst",
      "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
      "[Group]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EX_\r\n2=DEMO.HL_\r\n3=Liesmich.txt\r\n"
      "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\nDEMO.HLP=Demo Hilfe\r\n");
  Write("medium/DEMO.EX_", Compressed(kProgram));
  Write("medium/DEMO.HL_", Compressed(kHelp));
  Write("medium/DEMOLIB.DL_", Compressed(kLibrary));
  NewMachine();

  ASSERT_EQ(Run(std::string(kToPath) + "click Fertig\n" + kGroupStep), 0) << errors();

  EXPECT_EQ(Read(kTarget + "DEMO.EXE"), kProgram);
  EXPECT_EQ(Read(kTarget + "DEMO.HLP"), kHelp);
  EXPECT_EQ(Read(kTarget + "Liesmich.txt"), "Neu in dieser Version\r\n");
  EXPECT_EQ(Read(kTarget + "Uninstal.exe"), kSetupExe);
  EXPECT_EQ(Read("machine/drive_c/WINDOWS/DEMOLIB.DLL"), kLibrary);
  std::vector<std::string> installed;
  for (const auto& entry : std::filesystem::directory_iterator(dir_ / kTarget)) {
    installed.push_back(entry.path().filename().string());
  }
  std::sort(installed.begin(), installed.end());
  EXPECT_THAT(installed, ElementsAreArray({"DEMO.EXE", "DEMO.HLP", "INSTALL1.LOG", "Liesmich.txt",
                                           "Uninstal.exe"}));
  EXPECT_EQ(Read(kTarget + "INSTALL1.LOG"),
            "[CreatedFolders]\r\nFolder1=C:\\Programme\r\nFolder2=C:\\Programme\\Demo\r\n"
            "[General]\r\nName=Demo\r\n"
            "[InstalledFiles]\r\n"
            "File1=c:\\programme\\demo\\demo.exe\r\n"
            "File2=c:\\programme\\demo\\demo.hlp\r\n"
            "File3=c:\\programme\\demo\\liesmich.txt\r\n"
            "File4=c:\\windows\\demolib.dll\r\n"
            "File5=c:\\programme\\demo\\uninstal.exe\r\n"
            "[Group]\r\nName=Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
            "[GroupItems]\r\nItem1=Demo\r\nItem2=Demo Hilfe\r\n"
            "[BenutzerKonto]\r\nUserName=C:\\Dokumente und Einstellungen\\Benutzer1\r\n");
  const auto lines = journal();
  EXPECT_THAT(lines, Contains("page f_Aktion.nb1: CopyInfo"));
  EXPECT_THAT(lines, Not(Contains(StartsWith("message warning"))));
  EXPECT_EQ(lines.back(), "exit 0");
}

TEST_F(InstallScenario, TheListIsTakenByNumberUpToTheCountOfNonEmptyEntries) {
  struct Case {
    const char* name;
    const char* lines;
    const char* answers;  // to the questions for entries without a file
    std::vector<std::string> logged;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"keys in the order 2, 1, 3",
       "2=B.TXT\r\n1=A.TXT\r\n3=C.TXT\r\n",
       "",
       {"File1=c:\\programme\\demo\\a.txt", "File2=c:\\programme\\demo\\b.txt",
        "File3=c:\\programme\\demo\\c.txt", "File4=c:\\programme\\demo\\uninstal.exe"},
       {"D.TXT"}},
      // Number 3 is missing: its empty name cannot be copied, and D.TXT is never taken.
      {"a gap",
       "1=A.TXT\r\n2=B.TXT\r\n4=D.TXT\r\n",
       "answer Nein\n",
       {"File1=c:\\programme\\demo\\a.txt", "File2=c:\\programme\\demo\\b.txt",
        "File4=c:\\programme\\demo\\uninstal.exe"},
       {"C.TXT", "D.TXT"}},
      // An empty value does not count: two entries, so number 2 is asked for and C.TXT never.
      {"an empty value",
       "1=A.TXT\r\n2=\r\n3=C.TXT\r\n",
       "answer Nein\n",
       {"File1=c:\\programme\\demo\\a.txt", "File3=c:\\programme\\demo\\uninstal.exe"},
       {"B.TXT", "C.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ListMedium(c.lines);
    ASSERT_EQ(Run(std::string(kToPath) + "click Fertig\n" + c.answers + kGroupStep), 0) << errors();
    EXPECT_THAT(Logged(), ElementsAreArray(c.logged));
    for (const std::string& name : c.absent) EXPECT_FALSE(Exists(kTarget + name)) << name;
    const bool asked = *c.answers != '\0';
    EXPECT_EQ(asked, !std::ranges::none_of(journal(), [](const std::string& line) {
                return line.starts_with(
                    "message warning \"Warnung\" [&Ja|&Nein|Abbrechen]: Die Datei "
                    "C:\\Programme\\Demo\\\\\\r");
              }));
  }
}

TEST_F(InstallScenario, AbbrechenOnTheThirdFileEndsTheProgramWithTwoFilesLogged) {
  // C.TXT is not on the medium.
  Write("medium/Setup.lst",
        "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[programfiles]\r\n"
        "1=A.TXT\r\n2=B.TXT\r\n3=C.TXT\r\n4=D.TXT\r\n");
  for (const char* name : {"A.TXT", "B.TXT", "D.TXT"}) Write(std::string("medium/") + name, name);
  NewMachine();
  ASSERT_EQ(Run(std::string(kToPath) + "click Fertig\nanswer Abbrechen\n"), 0) << errors();
  EXPECT_THAT(Logged(), ElementsAreArray({"File1=c:\\programme\\demo\\a.txt",
                                          "File2=c:\\programme\\demo\\b.txt"}));
  EXPECT_FALSE(Exists(kTarget + "D.TXT"));
  EXPECT_FALSE(Exists(kTarget + "Uninstal.exe"));
  const auto lines = journal();
  EXPECT_THAT(lines, Not(Contains(StartsWith("shown f_more"))));
  EXPECT_EQ(lines[lines.size() - 2], "answer Abbrechen");
  EXPECT_EQ(lines.back(), "exit 0");
}

TEST_F(InstallScenario, ASecondInstallationUpdatesAnOlderLongerLogInPlace) {
  ListMedium("1=A.TXT\r\n2=B.TXT\r\n");
  Write(kTarget + "INSTALL1.LOG",
        "[General]\r\nName=Alt\r\n[InstalledFiles]\r\n"
        "File1=c:\\programme\\demo\\alt1.txt\r\nFile2=c:\\programme\\demo\\alt2.txt\r\n"
        "File3=c:\\programme\\demo\\alt3.txt\r\nFile4=c:\\programme\\demo\\alt4.txt\r\n"
        "File5=c:\\programme\\demo\\uninstal.exe\r\n[Group]\r\nName=Alt\r\n");
  ASSERT_EQ(Run(std::string(kToPath) + "click Fertig\n" + kGroupStep), 0) << errors();
  EXPECT_EQ(Read(kTarget + "INSTALL1.LOG"),
            "[General]\r\nName=Demo\r\n[InstalledFiles]\r\n"
            "File1=c:\\programme\\demo\\a.txt\r\nFile2=c:\\programme\\demo\\b.txt\r\n"
            "File3=c:\\programme\\demo\\uninstal.exe\r\nFile4=c:\\programme\\demo\\alt4.txt\r\n"
            "File5=c:\\programme\\demo\\uninstal.exe\r\n"
            // The earlier files that this medium no longer has stay listed after its own: one
            // uninstallation removes both.
            "File6=c:\\programme\\demo\\alt1.txt\r\nFile7=c:\\programme\\demo\\alt2.txt\r\n"
            "File8=c:\\programme\\demo\\alt3.txt\r\n[Group]\r\nName=Gruppex\r\n"
            "[StartMenu]\r\nFolder=Unbenannt\r\n"
            "[BenutzerKonto]\r\nUserName=C:\\Dokumente und Einstellungen\\Benutzer1\r\n");
}

TEST_F(InstallScenario, UnattendedWithoutRightsInstallsIntoTheUsersProfile) {
  ListMedium("1=A.TXT\r\n", "--no-admin");
  // A user without administrator rights may not write below C:\Programme.
  Write("machine/machine.ini", Read("machine/machine.ini") + "\n[Protected]\n1=C:\\Programme\n");
  // The notice for users without rights waits for its OK. The proposal in the profile does not
  // exist yet, so the check stops with the warning that names it; "Fertig" then creates it.
  ASSERT_EQ(Run("answer OK\nwait 2500\nanswer OK\nclick Fertig\n", " -- /s"), 0) << errors();
  EXPECT_THAT(journal(), Contains(StartsWith("message warning \"Warnung\" [OK]: Konnte Verzeichnis "
                                             "\"C:\\Dokumente und Einstellungen\\Benutzer1\\Demo\" "
                                             "nicht erstellen")));
  const std::string profile = "machine/drive_c/Dokumente und Einstellungen/Benutzer1/Demo/";
  EXPECT_EQ(Read(profile + "A.TXT"), "A.TXT");
  EXPECT_EQ(Read(profile + "Uninstal.exe"), kSetupExe);
  EXPECT_THAT(Read(profile + "INSTALL1.LOG"),
              HasSubstr("File1=c:\\dokumente und einstellungen\\benutzer1\\demo\\a.txt\r\n"));
  EXPECT_FALSE(Exists("machine/drive_c/Programme/Demo"));
}

}  // namespace
}  // namespace setup
