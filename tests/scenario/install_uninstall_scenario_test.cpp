// The example installed through setup-sim and then removed again by the "Uninstal.exe" the
// installation left: nothing of it may stay behind, and nothing else may go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class InstallThenUninstall : public test::DemoScenario {
 protected:
  void SetUp() override {
    DemoScenario::SetUp();
    // Another program's group, which has to survive.
    Write(kC + kProfiles + "Benutzer1/Startmenü/Programme/Zubehör/Rechner.LNK", "LNK");
  }

  // Runs the installed uninstaller and checks that the example is gone, with the group and the
  // shortcuts from `profile`.
  void UninstallAndExpectNothingLeft(const std::string& profile) {
    ASSERT_TRUE(Exists(kC + "Programme/Demo/Uninstal.exe"));
    ASSERT_TRUE(Exists(kC + kProfiles + profile + "Startmenü/Programme/Demo/Demo.LNK"));
    ASSERT_EQ(RunProgram(test::kDemoUninstaller, test::kUninstallEverything), 0) << errors();

    EXPECT_FALSE(Exists(kC + "Programme/Demo"));
    // The installation made C:\Programme too: it goes once it is empty again.
    EXPECT_FALSE(Exists(kC + "Programme"));
    EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
    EXPECT_THAT(Read("machine/registry.txt"), Not(HasSubstr("Uninstall\\Demo]")));
    EXPECT_FALSE(Exists(kC + kProfiles + profile + "Startmenü/Programme/Demo"));
    EXPECT_FALSE(Exists(kC + kProfiles + profile + "Startmenü/Demo.LNK"));
    EXPECT_FALSE(Exists(kC + kProfiles + profile + "Desktop/Demo.LNK"));
    EXPECT_TRUE(Exists(kC + kProfiles + "Benutzer1/Startmenü/Programme/Zubehör/Rechner.LNK"));

    // Nothing of the self-deletion is left, not even the empty file that reserved the batch
    // file's name.
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / kC / "WINDOWS/Temp"));
    EXPECT_THAT(journal(), Contains(HasSubstr("Das Programm wurde deinstalliert!")));
  }

  const std::string kProfiles = "Dokumente und Einstellungen/";
};

TEST_F(InstallThenUninstall, AnUnattendedInstallationGoesCompletely) {
  ASSERT_EQ(Run("wait 2500\n", " -- /s"), 0) << errors();
  UninstallAndExpectNothingLeft("Benutzer1/");
}

TEST_F(InstallThenUninstall, TheGroupGoesFromTheProfileChosenAtTheInstallation) {
  ASSERT_EQ(Run("click Weiter\nclick Weiter\nclick Ja\nclick Fertig\n"
                "select cbUsers All Users\nclick OK\n"
                "check cbDesktop\ncheck cbStartmenu\nclick Ok\nanswer Nein\n"),
            0)
      << errors();
  UninstallAndExpectNothingLeft("All Users/");
}

}  // namespace
}  // namespace setup
