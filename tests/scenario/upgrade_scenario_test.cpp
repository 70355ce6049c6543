// A medium installed over an earlier installation of the same program: into its folder, or, with
// /DIR naming another folder, moved there with the earlier files taken away first. Either way
// one installation results, which one uninstallation removes whole. Files in the Windows
// directory are counted per installation, and the last one to go takes them away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/layout_scenario.h"

namespace setup {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kCountOne = R"("C:\\WINDOWS\\DEMOLIB.DLL"=dword:00000001)";
constexpr const char* kCountTwo = R"("C:\\WINDOWS\\DEMOLIB.DLL"=dword:00000002)";

class Upgrade : public test::LayoutScenario {
 protected:
  // A medium of the demo whose program files are `programFiles` ("1=DEMO.EX_\r\n..."), with the
  // uninstall key and folder of `name`.
  void Medium(const std::string& name, const std::string& programFiles) {
    Write("medium/Setup.lst",
          "[General]\r\nName=" + name + "\r\ndefaultPath=C:\\Programme\\" + name +
              "\r\n[StartMenu]\r\nFolder=" + name + "\r\n[Group]\r\nName=" + name +
              "\r\n[programfiles]\r\n" + programFiles +
              "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=" + name + "\r\n");
  }
};

TEST_P(Upgrade, AnUpgradeInPlaceKeepsTheEarlierFilesInTheLog) {
  Write("medium/Alt.txt", "nur in der ersten Version");
  Medium("Demo", "1=DEMO.EX_\r\n2=DEMO.HL_\r\n3=Liesmich.txt\r\n4=Alt.txt\r\n");
  ASSERT_EQ(Install(), 0) << errors();
  Medium("Demo", "1=DEMO.EX_\r\n2=DEMO.HL_\r\n3=Liesmich.txt\r\n");
  ASSERT_EQ(Install("/QUIET /LOG=C:\\second.log"), 0) << errors();

  EXPECT_THAT(Read(kC + "Programme/Demo/INSTALL1.LOG"), HasSubstr("=c:\\programme\\demo\\alt.txt"));
  // Counted once: it is the same installation.
  EXPECT_THAT(Registry(), HasSubstr(kCountOne));
  // The copies kept aside in case the run failed went when it succeeded.
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
  EXPECT_EQ(Uninstall(), 0) << errors();
  EXPECT_FALSE(Exists(kC + "Programme"));
  EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
}

TEST_P(Upgrade, AMoveWithDirTakesTheEarlierInstallationAway) {
  ASSERT_EQ(Install(), 0) << errors();
  ASSERT_EQ(Install("/QUIET /LOG=C:\\second.log /DIR=C:\\Werkzeuge\\Demo"), 0) << errors();

  EXPECT_THAT(Read(kC + "second.log"), HasSubstr("removed earlier c:\\programme\\demo\\demo.exe"));
  // The folders the earlier installation made go with it.
  EXPECT_FALSE(Exists(kC + "Programme"));
  EXPECT_EQ(Read(kC + "Werkzeuge/Demo/DEMO.EXE"), "MZ Demo-Programm");
  EXPECT_THAT(Registry(), HasSubstr(R"("InstallLocation"="C:\\Werkzeuge\\Demo")"));
  EXPECT_THAT(Registry(), HasSubstr(kCountOne));
  EXPECT_TRUE(Exists(Group() + "/Demo.LNK"));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});

  EXPECT_EQ(Uninstall("C:\\Werkzeuge\\Demo\\Uninstal.exe"), 0) << errors();
  EXPECT_FALSE(Exists(kC + "Werkzeuge"));
  EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  EXPECT_THAT(Registry(), Not(HasSubstr("DEMOLIB")));
}

TEST_P(Upgrade, AMoveTakesTheEarlierGroupAndShortcutsAwayAndAFailedOnePutsThemBack) {
  // The new medium has no help file and no shortcut to it; its group has the given name.
  const auto newMedium = [this](const std::string& group) {
    Write("medium/Setup.lst",
          "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n"
          "[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=" +
              group +
              "\r\n[programfiles]\r\n1=DEMO.EX_\r\n2=Liesmich.txt\r\n"
              "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\n");
  };
  const std::string programs = Group().substr(0, Group().size() - 4);  // with its slash
  for (const std::string group : {"Demo", "Demo Werkzeuge"}) {
    SCOPED_TRACE(group);
    std::filesystem::remove_all(dir_ / "machine");
    NewMachine(std::string("--os ") + GetParam());
    WriteDemoMedium();
    ASSERT_EQ(Install(), 0) << errors();
    ASSERT_TRUE(Exists(Group() + "/Demo Hilfe.LNK"));
    newMedium(group);

    // A failed move leaves the earlier installation with its group as it was.
    const std::string help = Read("medium/DEMO.EX_");
    Write("medium/DEMO.EX_", help.substr(0, 8));
    EXPECT_EQ(Install("/QUIET /LOG=C:\\failed.log /DIR=C:\\Werkzeuge\\Demo"), 1603);
    EXPECT_TRUE(Exists(Group() + "/Demo Hilfe.LNK"));
    EXPECT_TRUE(Exists(Group() + "/Demo.LNK"));
    EXPECT_TRUE(Exists(DesktopLink()));
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    Write("medium/DEMO.EX_", help);

    ASSERT_EQ(Install("/QUIET /LOG=C:\\second.log /DIR=C:\\Werkzeuge\\Demo"), 0) << errors();
    EXPECT_THAT(Read(kC + "second.log"), HasSubstr("removed earlier shortcut "));
    // The shortcut that only the earlier group had goes; a group of another name goes whole.
    EXPECT_FALSE(Exists(Group() + "/Demo Hilfe.LNK"));
    EXPECT_EQ(Exists(Group()), group == "Demo");
    EXPECT_TRUE(Exists(programs + group + "/Demo.LNK"));
    EXPECT_TRUE(Exists(DesktopLink()));
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    // One uninstallation removes everything.
    EXPECT_EQ(Uninstall("C:\\Werkzeuge\\Demo\\Uninstal.exe"), 0) << errors();
    EXPECT_FALSE(Exists(programs + group));
    EXPECT_FALSE(Exists(DesktopLink()));
  }
}

TEST_P(Upgrade, AMoveLeavesWhatOtherProgramsHaveInTheEarlierGroup) {
  ASSERT_EQ(Install(), 0) << errors();
  // Another program put its shortcut into the same group.
  Write(Group() + "/Rechner.LNK", "not the demo's");
  // The new version has a group of another name.
  Write("medium/Setup.lst",
        "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n"
        "[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo Neu\r\n"
        "[programfiles]\r\n1=DEMO.EX_\r\n2=Liesmich.txt\r\n"
        "[Windows]\r\n1=DEMOLIB.DL_\r\n[Items]\r\nDEMO.EXE=Demo\r\n");
  const std::string programs = Group().substr(0, Group().size() - 4);  // with its slash
  ASSERT_EQ(Install("/QUIET /LOG=C:\\second.log /DIR=C:\\Werkzeuge\\Demo"), 0) << errors();
  EXPECT_FALSE(Exists(Group() + "/Demo.LNK"));
  EXPECT_FALSE(Exists(Group() + "/Demo Hilfe.LNK"));
  EXPECT_EQ(Read(Group() + "/Rechner.LNK"), "not the demo's");
  EXPECT_TRUE(Exists(programs + "Demo Neu/Demo.LNK"));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_P(Upgrade, ASharedFileGoesWithTheLastInstallationThatUsesIt) {
  ASSERT_EQ(Install(), 0) << errors();
  // Another program with the same library.
  Medium("Zweit", "1=DEMO.EX_\r\n");
  ASSERT_EQ(Install("/QUIET /LOG=C:\\second.log"), 0) << errors();
  EXPECT_THAT(Registry(), HasSubstr(kCountTwo));

  EXPECT_EQ(Uninstall(), 0) << errors();
  EXPECT_THAT(
      Read(kC + "uninstall.log"),
      HasSubstr("shared file c:\\windows\\demolib.dll stays, 1 other installation uses it"));
  EXPECT_TRUE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  EXPECT_THAT(Registry(), HasSubstr(kCountOne));

  EXPECT_EQ(Uninstall("C:\\Programme\\Zweit\\Uninstal.exe"), 0) << errors();
  EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  EXPECT_THAT(Registry(), Not(HasSubstr("DEMOLIB")));
}

TEST_P(Upgrade, AFileThatWasThereUncountedStays) {
  // Put there by a program that did not count it.
  Write(kC + "WINDOWS/DEMOLIB.DLL", "MZ Bibliothek eines anderen Programms");
  ASSERT_EQ(Install(), 0) << errors();
  EXPECT_THAT(Registry(), HasSubstr(kCountTwo));
  EXPECT_EQ(Uninstall(), 0) << errors();
  EXPECT_TRUE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  EXPECT_THAT(Registry(), HasSubstr(kCountOne));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Upgrade, test::kLayouts);

}  // namespace
}  // namespace setup
