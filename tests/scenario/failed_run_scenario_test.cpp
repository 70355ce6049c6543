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

// The uninstall entry's section of the registry file: from its header to the next section.
std::string EntryOf(const std::string& registry) {
  const std::size_t start = registry.find("Uninstall\\Demo]");
  if (start == std::string::npos) return {};
  const std::size_t end = registry.find("\n[", start);
  return registry.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST_P(FailedRun, AFailedUpgradeLeavesTheEarlierEntryWithTheValuesItHad) {
  const std::string medium = Read("medium/Setup.lst");
  Write("medium/Setup.lst", "[General]\r\nVersion=1.0\r\n" + medium.substr(11));
  ASSERT_EQ(Install(), 0) << errors();
  const std::string earlier = EntryOf(Registry());
  ASSERT_THAT(earlier, HasSubstr("\"DisplayVersion\"=\"1.0\""));

  // A newer version, larger, from another publisher, whose help file is damaged.
  Write("medium/Setup.lst",
        "[General]\r\nVersion=2.5\r\nPublisher=Beispiel GmbH\r\n" + medium.substr(11));
  Write("medium/DEMO.EX_", test::Compressed("MZ Demo-Programm 2" + std::string(5000, 'x')));
  DamagedHelpOnTheMedium();
  EXPECT_EQ(Install("/QUIET /LOG=C:\\second.log"), 1603) << errors();
  EXPECT_THAT(Read(kC + "second.log"), HasSubstr("undone: the value \"DisplayVersion\""));
  EXPECT_EQ(EntryOf(Registry()), earlier);
}

TEST_P(FailedRun, ARunThatFailsBeforeItRegistersLeavesNoEmptyEntry) {
  Write(kC + "Gesperrt", "kein Ordner");
  const std::string cases[] = {
      "/QUIET /DIR=C:\\Gesperrt\\Demo",
      "/PASSIVE /DIR=C:\\Gesperrt\\Demo",
      // Too long for the files that would go into it.
      "/QUIET /DIR=C:\\" + std::string(250, 'x'),
  };
  for (const std::string& switches : cases) {
    EXPECT_EQ(Install(switches), 1603) << switches << errors();
    EXPECT_EQ(EntryOf(Registry()), "") << switches;
    EXPECT_FALSE(Exists(kC + "Programme")) << switches;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FailedRun, test::kLayouts);

}  // namespace
}  // namespace setup
