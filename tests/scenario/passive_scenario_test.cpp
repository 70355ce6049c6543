// A run with a progress window and nothing else (/PASSIVE): the window shows the program, each
// file and how far the run is, closes by itself, and the run is the unattended one of /QUIET in
// everything else: its answers, exit codes, log and undoing of a failed installation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/layout_scenario.h"

namespace setup {
namespace {

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class Passive : public test::LayoutScenario {
 protected:
  // The journal's lines about windows, message boxes and the folder browser.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const std::string& line : journal()) {
      for (const char* prefix : {"shown ", "closed ", "status ", "message ", "browse "}) {
        if (line.rfind(prefix, 0) == 0) shown.push_back(line);
      }
    }
    return shown;
  }
};

TEST_P(Passive, AnInstallationShowsEachFileInItsWindowWhichClosesByItself) {
  ASSERT_EQ(Install("/PASSIVE /LOG=C:\\deploy.log"), 0) << errors() << Log();
  EXPECT_EQ(journal().back(), "exit 0");
  // The progress window and nothing else: no wizard, no box, one frame per file, in order.
  EXPECT_THAT(Shown(),
              ::testing::ElementsAre("shown f_Passive: Demo", "status f_Passive: Demo |  | 0%",
                                     "status f_Passive: Demo | C:\\Programme\\Demo\\DEMO.EXE | 20%",
                                     "status f_Passive: Demo | C:\\Programme\\Demo\\DEMO.HLP | 40%",
                                     "status f_Passive: Demo | C:\\Programme\\Demo\\Liesmich.txt "
                                     "| 60%",
                                     "status f_Passive: Demo | C:\\WINDOWS\\DEMOLIB.DLL | 80%",
                                     "status f_Passive: Demo | C:\\Programme\\Demo\\Uninstal.exe "
                                     "| 100%",
                                     "closed f_Passive"));

  EXPECT_TRUE(Exists(kC + "Programme/Demo/DEMO.EXE"));
  EXPECT_TRUE(Exists(Group() + "/Demo.LNK"));
  EXPECT_THAT(Registry(), HasSubstr("Uninstall\\Demo]"));
  // Everything else as /QUIET does it: the same steps, answers and exit code in the same log.
  const std::string passiveLog = Log();
  EXPECT_THAT(passiveLog, HasSubstr("command line: D:\\Setup.exe /PASSIVE /LOG=C:\\deploy.log"));
  std::filesystem::remove_all(dir_ / "machine");
  NewMachine(std::string("--os ") + GetParam());
  ASSERT_EQ(Install("/QUIET /LOG=C:\\deploy.log"), 0) << errors();
  const auto afterCommandLine = [](const std::string& log) { return log.substr(log.find('\n')); };
  EXPECT_EQ(afterCommandLine(passiveLog), afterCommandLine(Log()));
}

TEST_P(Passive, TheUninstallerShowsEachRemovedFileAndRemovesEverything) {
  ASSERT_EQ(Install(), 0) << errors();
  ASSERT_EQ(Start(test::kDemoUninstaller, "/PASSIVE /LOG=C:\\uninstall.log"), 0)
      << errors() << Read(kC + "uninstall.log");
  const std::vector<std::string> shown = Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "shown f_Passive: Demo");
  EXPECT_EQ(shown.back(), "closed f_Passive");
  EXPECT_THAT(shown,
              Contains(AllOf(StartsWith("status f_Passive: Demo | "), HasSubstr("demo.exe | "))));
  EXPECT_THAT(shown, Contains(AllOf(StartsWith("status f_Passive: Demo | "), HasSubstr("100%"))));
  for (const std::string& line : shown) {
    EXPECT_THAT(line, AnyOf(StartsWith("status f_Passive: "), StartsWith("shown f_Passive: "),
                            StartsWith("closed f_Passive")));
  }
  EXPECT_FALSE(Exists(kC + "Programme"));
  EXPECT_FALSE(Exists(Group()));
  EXPECT_THAT(Registry(), Not(HasSubstr("Uninstall\\Demo]")));
}

TEST_P(Passive, AFailedInstallationEndsWith1603AndUndoesItselfAsAQuietOneDoes) {
  // The help file on the medium cut short: the program is installed first, then the run fails.
  Write("medium/DEMO.HL_", test::Compressed("Hilfe 2").substr(0, 8));
  EXPECT_EQ(Install("/PASSIVE /LOG=C:\\deploy.log"), 1603) << errors();
  EXPECT_EQ(Shown().back(), "closed f_Passive");
  EXPECT_THAT(Log(), HasSubstr("the machine is as it was before this run\r\n"));
  EXPECT_FALSE(Exists(kC + "Programme"));
  EXPECT_FALSE(Exists(DesktopLink()));
  EXPECT_THAT(Registry(), Not(HasSubstr("Uninstall\\Demo]")));
}

TEST_P(Passive, QuietWinsOverPassiveAndAMistakeEndsWith87WithoutAWindow) {
  const struct {
    const char* switches;
    int exitCode;
  } cases[] = {
      {"/QUIET /PASSIVE /LOG=C:\\deploy.log", 0},
      {"/PASSIVE /QUIET", 0},
      {"/PASSIVE /PASSIVE /LOG=C:\\deploy.log", 87},
      {"/PASSIVE /BOGUS", 87},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir_ / "machine");
    NewMachine(std::string("--os ") + GetParam());
    EXPECT_EQ(Install(c.switches), c.exitCode) << c.switches << errors();
    EXPECT_THAT(Shown(), ::testing::IsEmpty()) << c.switches;
    EXPECT_EQ(Exists(kC + "Programme/Demo/DEMO.EXE"), c.exitCode == 0) << c.switches;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Passive, test::kLayouts);

}  // namespace
}  // namespace setup
