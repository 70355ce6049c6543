// The start's two decisions, made by the main window's creation from the program's file name,
// its first argument and the keys held.
#include <gtest/gtest.h>

#include "app/startup_mode.h"
#include "startup_fixture.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

// One start to simulate: the program's path, its arguments, whether Shift and Ctrl are held, and
// the two results expected from creating the main window.
struct ModeCase {
  const char* programPath;
  std::vector<std::string> arguments;
  bool shift;
  bool control;
  bool installer;
  bool unattended;
};

// Only a file name equal to setup.exe in any letter case gives installer mode. Only a first
// argument of exactly "/s" or "/S", or Shift and Ctrl held together, gives the unattended run.
// setup1.exe with "/s" shows that the two decisions are independent.
TEST(StartupMode, FileNameDecidesTheModeAndTheFirstArgumentOrShiftCtrlTheUnattendedRun) {
  const ModeCase cases[] = {
      {"D:\\setup.exe", {}, false, false, true, false},
      {"D:\\Setup.Exe", {}, false, false, true, false},
      {"D:\\CD\\SETUP.EXE", {"/s"}, false, false, true, true},
      {"D:\\Setup.exe", {"/S"}, false, false, true, true},
      {"D:\\Setup.exe", {"-s"}, false, false, true, false},
      {"D:\\Setup.exe", {"/silent"}, false, false, true, false},
      {"D:\\Setup.exe", {"x", "/s"}, false, false, true, false},
      {"D:\\Setup.exe", {}, true, true, true, true},
      {"D:\\Setup.exe", {}, true, false, true, false},
      {"D:\\Setup.exe", {}, false, true, true, false},
      {"C:\\Programme\\Demo\\Uninstal.exe", {}, false, false, false, false},
      {"D:\\setup1.exe", {"/s"}, false, false, false, true},
      {"D:\\SETUP.EXE.bak", {}, false, false, false, false},
      {"D:\\XSETUP.EXE", {}, false, false, false, false},
  };
  for (const ModeCase& c : cases) {
    test::ScreenFixture s(test::Described(c.programPath, c.arguments, c.shift, c.control));
    test::ModeWindowsStandIn modes;
    SetupState state;
    InitialiseProcessStart(s.machine.platform().system, state);
    // Both files are put in place so that whichever configuration file the window's creation picks
    // exists.
    s.machine.PutFile(state.SourceDir + "Setup.lst", "[General]\r\nName=Demo\r\n");
    s.machine.PutFile(state.SourceDir + "install1.log", "[General]\r\nName=Demo\r\n");
    auto main = ui::CreateForm<Tf_Setup>(s.app, state, modes);
    EXPECT_EQ(main->InstallerMode(), c.installer) << c.programPath;
    EXPECT_EQ(state.SilentMode, c.unattended) << c.programPath;
    // The installer reads Setup.lst; any other program name reads install1.log.
    EXPECT_EQ(main->ConfigFileName(), c.installer ? "Setup.lst" : "install1.log");
  }
}

TEST(StartupMode, OnlyAsciiLettersOfTheFileNameIgnoreTheirCase) {
  // "SETUP.EXE" has no other letters, so the rule shows on names that merely look alike.
  EXPECT_TRUE(IsInstallerProgram("C:\\a.b\\sEtUp.eXe"));
  // Only the last path component counts, so a folder named SETUP.EXE does not make an installer.
  EXPECT_FALSE(IsInstallerProgram("C:\\SETUP.EXE\\Uninstal.exe"));
  // Nothing is trimmed: a trailing space makes the name differ.
  EXPECT_FALSE(IsInstallerProgram("SETUP.EXE "));
  EXPECT_TRUE(IsUnattendedStart({"/S"}, false, false));
  // The argument is not trimmed either, so "/s " is not "/s".
  EXPECT_FALSE(IsUnattendedStart({"/s "}, false, false));
}

}  // namespace
}  // namespace setup
