// Installing over a running program and uninstalling it, as a software-distribution tool does:
// a file that the program holds is replaced or removed at the next restart when an
// administrator runs the tool (3010), and without the rights to leave it for the restart the
// run fails (1603) and can be run again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/layout_scenario.h"
#include "sys/text_case.h"

namespace setup {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kDemoExe = "C:\\Programme\\Demo\\DEMO.EXE";
constexpr const char* kInUse =
    " (32: The process cannot access the file because it is being used by another process.)";

class FilesInUse : public test::LayoutScenario {
 protected:
  // The next version of the demo on the medium.
  void NewVersionOnTheMedium() {
    Write("medium/DEMO.EX_", test::Compressed("MZ Demo-Programm 2"));
    Write("medium/DEMO.HL_", test::Compressed("Hilfe 2"));
  }
  // What is left for the next restart, in upper case.
  std::string AtRestart() const { return UpperAscii(Read("machine/atrestart.txt")); }
};

TEST_P(FilesInUse, AnUninstallationRemovesAHeldFileAtTheNextRestart) {
  ASSERT_EQ(Install(), 0) << errors();
  HoldOpen(kDemoExe);

  EXPECT_EQ(Uninstall(), 3010) << errors();
  const std::string log = Read(kC + "uninstall.log");
  EXPECT_THAT(log, HasSubstr(std::string("in use: c:\\programme\\demo\\demo.exe is removed at "
                                         "the next restart") +
                             kInUse));
  EXPECT_THAT(log, HasSubstr("exit code 3010"));
  EXPECT_THAT(log, Not(HasSubstr("FAILED")));
  // Everything else is gone now, the entry, the group and the shortcuts included.
  EXPECT_TRUE(Exists(kC + "Programme/Demo/DEMO.EXE"));
  EXPECT_FALSE(Exists(kC + "Programme/Demo/DEMO.HLP"));
  EXPECT_FALSE(Exists(kC + "Programme/Demo/Uninstal.exe"));
  EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
  EXPECT_THAT(Registry(), Not(HasSubstr("Uninstall\\Demo]")));
  EXPECT_FALSE(Exists(Group()));
  EXPECT_FALSE(Exists(DesktopLink()));
  // The file first, then the folders the installation made, innermost first.
  EXPECT_THAT(AtRestart(), HasSubstr("C:\\PROGRAMME\\DEMO\\DEMO.EXE\t\nC:\\PROGRAMME\\DEMO\t\n"
                                     "C:\\PROGRAMME\t\n"));

  ASSERT_EQ(Restart(), 0) << errors();
  EXPECT_FALSE(Exists(kC + "Programme"));
  EXPECT_FALSE(Exists("machine/atrestart.txt"));
}

TEST_P(FilesInUse, AnInstallationReplacesAHeldFileAtTheNextRestart) {
  ASSERT_EQ(Install(), 0) << errors();
  HoldOpen(kDemoExe);
  NewVersionOnTheMedium();

  EXPECT_EQ(Install("/QUIET /LOG=C:\\second.log"), 3010) << errors();
  const std::string log = Read(kC + "second.log");
  EXPECT_THAT(log, HasSubstr(std::string("in use: ") + kDemoExe +
                             " is replaced at the next restart" + kInUse));
  EXPECT_THAT(log, HasSubstr("exit code 3010"));
  EXPECT_THAT(log, Not(HasSubstr("FAILED")));
  // The held file is the old one until the restart; the others are new already.
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.EXE"), "MZ Demo-Programm");
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.HLP"), "Hilfe 2");
  EXPECT_THAT(AtRestart(), HasSubstr("\tC:\\PROGRAMME\\DEMO\\DEMO.EXE\n"));

  ASSERT_EQ(Restart(), 0) << errors();
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.EXE"), "MZ Demo-Programm 2");
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
  // One installation, which one uninstallation removes.
  EXPECT_EQ(Uninstall(), 0) << errors();
  EXPECT_FALSE(Exists(kC + "Programme"));
}

TEST_P(FilesInUse, WithoutAdministratorRightsTheRunFailsAndCanBeRunAgain) {
  ASSERT_EQ(Install(), 0) << errors();
  HoldOpen(kDemoExe);
  NewVersionOnTheMedium();
  Replace("Administrator=1", "Administrator=0");

  const std::string again = "/QUIET /LOG=C:\\second.log /DIR=C:\\Programme\\Demo";
  EXPECT_EQ(Install(again), 1603) << errors();
  EXPECT_THAT(Read(kC + "second.log"),
              HasSubstr(std::string("not replaced at the next restart either: ") + kDemoExe +
                        " (5: Access is denied.)"));
  EXPECT_FALSE(Exists("machine/atrestart.txt"));
  // The failed run left the earlier installation as it was.
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.EXE"), "MZ Demo-Programm");
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.HLP"), "Hilfe zum Demo-Programm");
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});

  // The program has ended: the same run again succeeds.
  Replace("[InUse]\n1=C:\\Programme\\Demo\\DEMO.EXE\n", "");
  Replace("Administrator=0", "Administrator=1");
  EXPECT_EQ(Install(again), 0) << errors();
  EXPECT_EQ(Read(kC + "Programme/Demo/DEMO.EXE"), "MZ Demo-Programm 2");
}

INSTANTIATE_TEST_SUITE_P(Layouts, FilesInUse, test::kLayouts);

}  // namespace
}  // namespace setup
