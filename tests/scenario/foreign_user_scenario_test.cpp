// A user whose name Windows-1252 cannot write ("Çağrı", "Łukasz"), on a German XP and on
// Windows 10: the program reaches his profile by its short name, so the group and the shortcuts
// land in his real folders, the logs name the short form and never a question mark, and the
// uninstaller removes it all. Where the profile has no short name the run ends before it begins,
// with a message that says why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/installed_demo.h"
#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Layout {
  const char* os;
  std::string profiles;   // below drive C:, with a trailing slash
  std::string programs;   // inside a profile
  std::string startMenu;  // inside a profile
  std::string profilesWindows;
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.os; }

const std::string kVistaMenu = "AppData/Roaming/Microsoft/Windows/Start Menu";

const Layout kLayouts[] = {
    {"xp", "Dokumente und Einstellungen/", "Startmenü/Programme", "Startmenü",
     "C:\\Dokumente und Einstellungen\\"},
    {"10", "Users/", kVistaMenu + "/Programs", kVistaMenu, "C:\\Users\\"},
};

constexpr const char* kQuiet = " -- /s /QUIET /LOG=C:\\deploy.log";

class ForeignUserScenario : public test::SimScenario, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    WriteDemoMedium();
  }
  bool ContainsFile(const std::string& folder, const std::string& name) const {
    return Exists(kC + folder + "/" + name);
  }
  bool JournalHas(const std::string& text) const {
    for (const std::string& line : journal()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Nothing of the installation anywhere: no program directory, no uninstall entry, no group.
  void ExpectNothingInstalled(const std::string& profile) {
    EXPECT_FALSE(Exists(kC + "Programme/Demo"));
    EXPECT_THAT(Read("machine/registry.txt"), Not(HasSubstr("Uninstall\\Demo]")));
    EXPECT_FALSE(Exists(kC + profile + GetParam().programs + "/Demo"));
    EXPECT_FALSE(Exists(kC + profile + "Desktop/Demo.LNK"));
  }

  const std::string kC = "machine/drive_c/";
};

TEST_P(ForeignUserScenario, InstalledAndRemovedThroughTheShortName) {
  const Layout& l = GetParam();
  NewMachine("--os " + std::string(l.os) + " --user 'Çağrı'");
  ASSERT_EQ(Run("wait 10000\n", kQuiet), 0) << errors();

  const std::string profile = l.profiles + "Çağrı/";
  EXPECT_TRUE(ContainsFile(profile + l.programs + "/Demo", "Demo.LNK"));
  EXPECT_TRUE(ContainsFile(profile + l.programs + "/Demo", "Demo Hilfe.LNK"));
  EXPECT_TRUE(ContainsFile(profile + l.startMenu, "Demo.LNK"));
  EXPECT_TRUE(ContainsFile(profile + "Desktop", "Demo.LNK"));

  const std::string log = Read(kC + "Programme/Demo/INSTALL1.LOG");
  EXPECT_THAT(log, HasSubstr("UserName=" + l.profilesWindows + "CAGRI~1\r\n"));
  EXPECT_THAT(log, Not(HasSubstr("?")));
  const std::string deployment = Read(kC + "deploy.log");
  EXPECT_THAT(deployment,
              HasSubstr("the path " + l.profilesWindows + "Çağrı\\Desktop is given as " +
                        l.profilesWindows + "CAGRI~1\\Desktop"));
  EXPECT_THAT(deployment, HasSubstr("exit code 0"));
  EXPECT_THAT(deployment, Not(HasSubstr("?")));

  ASSERT_EQ(RunProgram(test::kDemoUninstaller, test::kUninstallEverything), 0) << errors();
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
  EXPECT_FALSE(Exists(kC + profile + l.programs + "/Demo"));
  EXPECT_TRUE(Exists(kC + profile + l.programs));
  EXPECT_FALSE(ContainsFile(profile + l.startMenu, "Demo.LNK"));
  EXPECT_FALSE(ContainsFile(profile + "Desktop", "Demo.LNK"));
  // On Windows 10 the uninstaller's batch file went into the temporary folder in the profile,
  // by its short name, and has removed itself.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / kC / profile)) {
    EXPECT_NE(entry.path().extension(), ".bat") << entry.path();
  }
}

TEST_P(ForeignUserScenario, HisOwnProfileIsOfferedAndChosenByItsShortName) {
  const Layout& l = GetParam();
  NewMachine("--os " + std::string(l.os) + " --user 'Çağrı'");
  ASSERT_EQ(Run("click Weiter\nclick Weiter\nclick Ja\nclick Fertig\nselect cbUsers CAGRI~1\n"
                "click OK\ncheck cbDesktop\ncheck cbStartmenu\nclick Ok\nanswer Nein\n"),
            0)
      << errors();
  const std::string profile = l.profiles + "Çağrı/";
  EXPECT_TRUE(ContainsFile(profile + l.programs + "/Demo", "Demo.LNK"));
  EXPECT_TRUE(ContainsFile(profile + "Desktop", "Demo.LNK"));
  EXPECT_THAT(Read(kC + "Programme/Demo/INSTALL1.LOG"),
              HasSubstr("UserName=" + l.profilesWindows + "CAGRI~1\r\n"));
}

TEST_P(ForeignUserScenario, WithoutAShortNameTheRunEndsBeforeItBegins) {
  const Layout& l = GetParam();
  NewMachine("--os " + std::string(l.os) + " --user 'Łukasz' --no-short-names");
  const std::string profile = l.profiles + "Łukasz/";
  ASSERT_TRUE(Exists(kC + profile + "Desktop"));

  // Unattended under the deployment switches: the failure, with the path as it is, in the log.
  Run("", kQuiet);
  EXPECT_EQ(journal().back(), "exit 1603");
  ExpectNothingInstalled(profile);
  const std::string deployment = Read(kC + "deploy.log");
  EXPECT_THAT(deployment, HasSubstr("FAILED: the path " + l.profilesWindows +
                                    "Łukasz\\Desktop has characters outside Windows-1252 and no "
                                    "short (8.3) name"));
  EXPECT_THAT(deployment, HasSubstr("exit code 1603"));

  // Started by hand: the message, and nothing else.
  EXPECT_EQ(Run("answer OK\n"), 0) << errors();
  EXPECT_TRUE(JournalHas("keinen kurzen Namen (8.3)")) << Read("journal.txt");
  EXPECT_FALSE(JournalHas("Willkommen")) << Read("journal.txt");
  ExpectNothingInstalled(profile);
}

INSTANTIATE_TEST_SUITE_P(Windows, ForeignUserScenario, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return "Windows_" + std::string(info.param.os); });

}  // namespace
}  // namespace setup
