// The uninstaller through setup-sim, as a user runs "Uninstal.exe" from the program directory of
// an installed demo: what is left on the machine afterwards, once the program and the batch file
// it left running have ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/installed_demo.h"
#include "support/sim_scenario.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

class UninstallScenario : public ::testing::Test {
 protected:
  void SetUp() override { test::InstallDemo(m); }

  // Runs the uninstaller on the machine with `script`; its exit code, or -1.
  int Run(const std::string& script, const std::string& arguments = "") {
    const fs::path dir = m.dir();
    std::ofstream(dir / "script.txt", std::ios::binary) << script;
    using test::Quote;
    const int code = test::RunSetupSim(
        "--machine " + Quote(dir) + " --program " + Quote(test::kDemoUninstaller) + " --script " +
            Quote(dir / "script.txt") + " --journal " + Quote(dir / "run.txt") + arguments,
        dir / "stderr.txt");
    // What the run left, as the next program on the machine would find it.
    m.Restart();
    return code;
  }
  std::vector<std::string> journal() const { return test::ReadHostLines(m.dir() / "run.txt"); }
  std::string errors() const { return test::ReadHostFile(m.dir() / "stderr.txt"); }
  bool Exists(const std::string& path) {
    FileSystem& files = m.platform().files;
    return files.FileExists(path) || files.DirectoryExists(path);
  }
  bool Key(const std::string& name) {
    // Appended, not chained: GCC 12 takes `std::string(a) + "\\" + name` for a copy out of
    // bounds (-Warray-bounds) at some optimisation levels.
    std::string path = test::kUninstallKeys;
    path += '\\';
    path += name;
    return m.platform().registry.OpenKey(RegistryRoot::kLocalMachine, path, false) != nullptr;
  }
  std::vector<DirEntry> TempEntries() {
    return m.platform().files.FindEntries("C:\\WINDOWS\\Temp\\$*.*");
  }

  // Everything the installation made, apart from the program directory itself.
  void ExpectInstallationGone() {
    for (const std::string& file : test::DemoFiles()) {
      if (file != "c:\\programme\\demo\\uninstal.exe") {
        EXPECT_FALSE(Exists(file)) << file;
      }
    }
    EXPECT_FALSE(Key("Demo"));
    EXPECT_FALSE(Exists(test::ProgramsOf(test::kUserProfile) + "\\Demo"));
    EXPECT_FALSE(Exists(test::StartMenuOf(test::kUserProfile) + "\\Demo.LNK"));
    EXPECT_FALSE(Exists(test::DesktopOf(test::kUserProfile) + "\\Demo.LNK"));
    // Other programs' entries stay.
    EXPECT_TRUE(Key("Rechner"));
    EXPECT_TRUE(
        Exists(test::ProgramsOf(test::kUserProfile) + std::string("\\Zubehör\\Rechner.LNK"_cp)));
    EXPECT_TRUE(Exists(test::DesktopOf(test::kUserProfile) + "\\Rechner.LNK"));
  }

  test::TempMachine m{test::UninstallerMachine()};
};

TEST_F(UninstallScenario, YesToTheDirectoryLeavesNothingBehind) {
  ASSERT_EQ(Run("click Weiter >>\n"
                "answer Ja\n"
                "click Ja, Dateien löschen !!\n"
                "answer OK\n"),
            0)
      << errors();
  ExpectInstallationGone();
  EXPECT_FALSE(Exists(test::kDemoDir));
  // A log without the record of the folders the installation made: C:\Programme counts as
  // there before.
  EXPECT_TRUE(Exists("C:\\Programme"));
  // The batch file deleted itself, and the empty file that reserved its name went before.
  EXPECT_TRUE(TempEntries().empty());

  const auto lines = journal();
  EXPECT_THAT(lines, IsSupersetOf(std::vector<std::string>{
                         "run C:\\Programme\\Demo\\Uninstal.exe", "shown f_Setup: Deinstallation",
                         "shown f_Uninstal: Deinstallation", "shown f_Progress: Löschen",
                         "shown f_Ask: Sicherheitsabfrage!",
                         "message information \"Information\" [OK]: Das Programm wurde "
                         "deinstalliert!",
                         "exit 0"}));
  // The batch runs after the program has ended, from "c:\", and removes the program last.
  std::vector<std::string> afterExit(std::find(lines.begin(), lines.end(), "exit 0"), lines.end());
  EXPECT_THAT(afterExit, Contains("batch> rmdir \"C:\\Programme\\Demo\""));
  EXPECT_THAT(afterExit, Contains(HasSubstr("batch> del \"C:\\WINDOWS\\Temp\\$")));
}

TEST_F(UninstallScenario, NoToTheDirectoryKeepsItWithTheUninstallerAndTheUsersFiles) {
  ASSERT_EQ(Run("click Weiter >>\n"
                "answer Ja\n"
                "click Nein, Dateien nicht löschen\n"
                "answer OK\n"),
            0)
      << errors();
  ExpectInstallationGone();
  EXPECT_TRUE(Exists(test::kDemoUninstaller));
  EXPECT_TRUE(Exists(test::kDemoLog));
  EXPECT_EQ(m.GetFile(test::kDemoUserFile), "Sehr geehrte Damen und Herren");
  EXPECT_TRUE(TempEntries().empty());
  EXPECT_THAT(journal(), Not(Contains(HasSubstr("batch>"))));
}

TEST_F(UninstallScenario, BeendenLeavesTheInstallationAsItWas) {
  ASSERT_EQ(Run("click Beenden\n"), 0) << errors();
  for (const std::string& file : test::DemoFiles()) EXPECT_TRUE(Exists(file)) << file;
  EXPECT_TRUE(Key("Demo"));
  EXPECT_TRUE(Exists(test::DesktopOf(test::kUserProfile) + "\\Demo.LNK"));
  EXPECT_EQ(journal().back(), "exit 0");
}

TEST_F(UninstallScenario, AnUnattendedStartStillWaitsForTheUser) {
  // "/s" hides the main window; the uninstaller has no unattended mode of its own.
  ASSERT_EQ(Run("wait 5000\nclick Beenden\n", " -- /s"), 0) << errors();
  const auto lines = journal();
  EXPECT_THAT(lines, Not(Contains("shown f_Setup: Deinstallation")));
  EXPECT_THAT(lines, Contains("shown f_Uninstal: Deinstallation"));
  EXPECT_THAT(lines, Contains("click f_Uninstal.Button2: &Beenden"));
  EXPECT_TRUE(Key("Demo"));
}

}  // namespace
}  // namespace setup
