// A quiet installation that fails (here: a damaged file on the medium) leaves the machine as it
// was before it: the files it created go, the files it replaced come back, and no uninstall
// entry, group, shortcut or shared-file count of it stays. The log says what was undone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/layout_scenario.h"

namespace setup {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class FailedRun : public test::LayoutScenario {
 protected:
  // The help file on the medium cut short: the run installs the program first, then fails.
  void DamagedHelpOnTheMedium() {
    Write("medium/DEMO.HL_", test::Compressed("Hilfe 2").substr(0, 8));
  }
};

TEST_P(FailedRun, AFailedInstallationLeavesNothingBehind) {
  DamagedHelpOnTheMedium();
  EXPECT_EQ(Install(), 1603) << errors();

  const std::string log = Log();
  EXPECT_THAT(log, HasSubstr("installed D:\\DEMO.EX_ -> C:\\Programme\\Demo\\DEMO.EXE"));
  EXPECT_THAT(log, HasSubstr("undone: removed C:\\Programme\\Demo\\DEMO.EXE, which this run "
                             "created"));
  EXPECT_THAT(log, HasSubstr("undone: removed folder C:\\Programme, which this run created"));
  EXPECT_THAT(log, HasSubstr("the machine is as it was before this run\r\n"));
  EXPECT_FALSE(Exists(kC + "Programme"));
  EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  EXPECT_FALSE(Exists(Group()));
  EXPECT_FALSE(Exists(DesktopLink()));
  EXPECT_THAT(Registry(), Not(HasSubstr("Uninstall\\Demo]")));
  EXPECT_THAT(Registry(), Not(HasSubstr("DEMOLIB")));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_P(FailedRun, AFailedUpgradePutsTheEarlierInstallationBack) {
  ASSERT_EQ(Install(), 0) << errors();
  const std::string earlierLog = Read(kC + "Programme/Demo/INSTALL1.LOG");
  Write("medium/DEMO.EX_", test::Compressed("MZ Demo-Programm 2"));
  Write("medium/DEMOLIB.DL_", test::Compressed("MZ Demo-Bibliothek 2"));
  DamagedHelpOnTheMedium();

  EXPECT_EQ(Install("/QUIET /LOG=C:\\second.log"), 1603) << errors();
  EXPECT_THAT(Read(kC + "second.log"),
              HasSubstr("undone: restored C:\\Programme\\Demo\\DEMO.EXE as it was before this "
                        "run"));
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.EXE"), "MZ Demo-Programm");
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.HLP"), "Hilfe zum Demo-Programm");
  EXPECT_EQ(Read(kC + "WINDOWS/DEMOLIB.DLL"), "MZ Demo-Bibliothek");
  EXPECT_EQ(Read(kC + "Programme/Demo/INSTALL1.LOG"), earlierLog);
  EXPECT_TRUE(Exists(kC + "Programme/Demo/Uninstal.exe"));
  EXPECT_TRUE(Exists(Group() + "/Demo.LNK"));
  // The earlier installation's entry and count stay.
  EXPECT_THAT(Registry(), HasSubstr("Uninstall\\Demo]"));
  EXPECT_THAT(Registry(), HasSubstr(R"("C:\\WINDOWS\\DEMOLIB.DLL"=dword:00000001)"));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
  // And it is still one installation, which its uninstaller removes.
  EXPECT_EQ(Uninstall(), 0) << errors();
  EXPECT_FALSE(Exists(kC + "Programme"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, FailedRun, test::kLayouts);

}  // namespace
}  // namespace setup
