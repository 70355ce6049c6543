/*
 * Checks that InitialiseProcessStart sets SourceDir to the program's folder with exactly one
 * trailing backslash and clears InstallErrors, overwriting the values set beforehand; the last
 * case shows the drive letter coming back upper-cased while the rest of the path keeps its case.
 */
#include "app/process_start.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"

namespace setup {
namespace {

TEST(InitialiseProcessStart, SourceDirIsTheProgramFolderWithOneBackslash) {
  const struct {
    const char* program;
    const char* sourceDir;
  } cases[] = {
      {"C:\\CD\\Setup.exe", "C:\\CD\\"},
      {"C:\\Setup.exe", "C:\\"},
      {"D:\\Medium\\Unter Ordner\\SETUP.EXE", "D:\\Medium\\Unter Ordner\\"},
      {"c:\\programme\\demo\\Uninstal.exe", "C:\\programme\\demo\\"},
  };
  for (const auto& c : cases) {
    sim::MachineDescription d;
    d.programPath = c.program;
    test::TempMachine m(d);
    SetupState state;
    state.InstallErrors = true;
    // A leftover value, so the test proves the folder is assigned rather than kept.
    state.SourceDir = "stale";
    InitialiseProcessStart(m.platform().system, state);
    EXPECT_EQ(state.SourceDir, c.sourceDir) << c.program;
    EXPECT_FALSE(state.InstallErrors);
  }
}

}  // namespace
}  // namespace setup
