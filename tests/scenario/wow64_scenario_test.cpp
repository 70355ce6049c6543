// Setup.exe is a 32-bit program. On 64-bit Windows it sees the machine through WOW64: its
// program folder is proposed below "Program Files (x86)", its uninstall entry lies in the
// registry's 32-bit view (Software\WOW6432Node), the system folder it names is SysWOW64 and its
// self-deleting batch file is run by the 32-bit command interpreter. The uninstaller, a 32-bit
// program as well, finds everything there again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kWowUninstallKey =
    "[HKEY_LOCAL_"
    "MACHINE\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo]";
const std::string kNativeUninstallKey =
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo]";

// A quiet run shows nothing; the script only lets the simulated time pass.
constexpr const char* kWait = "wait 10000\n";

class On64BitWindows : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    WriteDemoMedium();
  }

  // Installs quietly with `switches` and removes the example again with its uninstaller at
  // `dir` (host path below the scenario's folder, Windows path): nothing may stay behind.
  void InstallAndUninstall(const std::string& switches, const std::string& hostDir,
                           const std::string& windowsDir) {
    ASSERT_EQ(Run(kWait, " --command-line " + test::Quote("/QUIET " + switches)), 0) << errors();
    ASSERT_TRUE(Exists(hostDir + "/Uninstal.exe")) << hostDir;
    EXPECT_TRUE(Exists(hostDir + "/DEMO.EXE"));
    // The entry lies in the 32-bit view only, and names the folder installed to.
    const std::string registry = Read("machine/registry.txt");
    EXPECT_THAT(registry, HasSubstr(kWowUninstallKey));
    EXPECT_THAT(registry, Not(HasSubstr(kNativeUninstallKey)));
    std::string escaped;  // as the registry file writes a value: each backslash doubled
    for (const char c : windowsDir + "\\Uninstal.exe")
      escaped += c == '\\' ? "\\\\" : std::string(1, c);
    EXPECT_THAT(registry, HasSubstr("\"UninstallString\"=\"\\\"" + escaped + "\\\"\""));

    ASSERT_EQ(RunProgram(windowsDir + "\\Uninstal.exe", kWait, " -- /QUIET"), 0) << errors();
    EXPECT_FALSE(Exists(hostDir));
    EXPECT_FALSE(Exists(kC + "WINDOWS/DEMOLIB.DLL"));
    EXPECT_THAT(Read("machine/registry.txt"), Not(HasSubstr("Uninstall\\Demo]")));
    // The batch file that removed the uninstaller ran in the 32-bit command interpreter.
    EXPECT_THAT(journal(), Contains("batch run by C:\\WINDOWS\\SysWOW64\\cmd.exe"));
  }
};

TEST_F(On64BitWindows, TheProposalLiesInTheFolderOfThe32BitPrograms) {
  const struct {
    const char* os;
    const char* programs32;  // as Windows names it
  } cases[] = {
      {"10", "Program Files (x86)"}, {"7", "Program Files (x86)"}, {"xp", "Programme (x86)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.os);
    std::filesystem::remove_all(dir_ / "machine");
    NewMachine(std::string("--64-bit --os ") + c.os);
    InstallAndUninstall("", kC + c.programs32 + "/Demo",
                        std::string("C:\\") + c.programs32 + "\\Demo");
    // The folder of the 32-bit programs is the machine's own: it stays.
    EXPECT_TRUE(Exists(kC + c.programs32));
  }
}

TEST_F(On64BitWindows, AFolderGivenWithDirIsTakenAsItIs) {
  // An administrator who names the folder of the 64-bit programs gets it: Windows does not
  // redirect program folders, and neither does Setup.
  NewMachine("--64-bit --os 10");
  InstallAndUninstall("\"/DIR=C:\\Program Files\\Demo\"", kC + "Program Files/Demo",
                      "C:\\Program Files\\Demo");
  EXPECT_TRUE(Exists(kC + "Program Files"));
  EXPECT_FALSE(Exists(kC + "Program Files (x86)/Demo"));
}

TEST_F(On64BitWindows, AnEarlierInstallationIsFoundInThe32BitView) {
  NewMachine("--64-bit --os 10");
  ASSERT_EQ(Run(kWait, " --command-line " + test::Quote("/QUIET \"/DIR=C:\\Firma\\Demo\"")), 0)
      << errors();
  // The next run proposes the folder of the entry it finds in its view.
  ASSERT_EQ(Run(kWait, " --command-line /QUIET"), 0) << errors();
  EXPECT_TRUE(Exists(kC + "Firma/Demo/DEMO.EXE"));
  EXPECT_FALSE(Exists(kC + "Program Files (x86)/Demo"));
}

TEST_F(On64BitWindows, ThereIsNone64BitWindowsBeforeXp) {
  for (const char* os : {"2000", "nt4", "98se"}) {
    EXPECT_EQ(Sim("--new-machine " + test::Quote(dir_ / os) + " --64-bit --os " + os), 2) << os;
    EXPECT_FALSE(Exists(os)) << os;
  }
}

}  // namespace
}  // namespace setup
