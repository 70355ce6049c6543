// setup-medium verify: media installed and uninstalled on simulated machines, with a finding for
// each kind of mistake that only shows when the medium is really installed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "medium/commands.h"
#include "packed/pe_fixture.h"
#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class MediumVerify : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    // Each test starts from the demo medium under dir_/medium, and later steps in a test overwrite
    // parts of it, so SetUp writes it first.
    WriteDemoMedium();
  }

  // Prepends the "verify" subcommand and keeps both streams in out_ and err_, so the expectations
  // can check them and print them when one fails.
  int Verify(std::vector<std::string> options) {
    std::vector<std::string> args{"verify"};
    args.insert(args.end(), options.begin(), options.end());
    std::ostringstream out, err;
    const int code = medium::RunSetupMedium(args, out, err);
    out_ = out.str();
    err_ = err.str();
    return code;
  }
  // With the defaults, only Windows XP and the administrator are chosen, so the report ends with
  // ": 1 run".
  int VerifyMedium(const std::string& os = "xp", const std::string& users = "administrator") {
    return Verify({(dir_ / "medium").string(), "--os", os, "--user", users});
  }
  void WriteList(const std::string& programFiles, const std::string& items,
                 const std::string& general = "Name=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n",
                 const std::string& windows = "") {
    // The start menu folder and the group are always Demo; the windows text goes between the
    // program files entries and [Items], and it must bring its own section heading.
    Write("medium/Setup.lst", "[General]\r\n" + general +
                                  "[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n"
                                  "[programfiles]\r\n" +
                                  programFiles + windows + "[Items]\r\n" + items);
  }

  std::string out_, err_;
};

TEST_F(MediumVerify, ASoundMediumInstallsAndUninstallsCleanlyEverywhere) {
  // Every default system with its administrator, a standard user (who installs for himself)
  // and the user named outside Windows-1252.
  EXPECT_EQ(Verify({(dir_ / "medium").string()}), 0) << out_ << err_;
  for (const char* system : {"Windows XP (German)", "Windows 7", "Windows 10", "Windows 11"}) {
    EXPECT_THAT(out_, HasSubstr(std::string(system) + ", administrator user: install exit 0 into "
                                                      "C:\\Programme\\Demo, uninstall exit 0"));
    EXPECT_THAT(out_, HasSubstr(std::string(system) + ", standard user: install exit 0"));
    EXPECT_THAT(out_, HasSubstr(std::string(system) + ", foreign user: install exit 0"));
  }
  EXPECT_THAT(out_, Not(HasSubstr("fault ")));
  EXPECT_THAT(out_, HasSubstr(": 12 runs, 12 clean\n"));
  // Progress while it runs, one line per combination.
  EXPECT_THAT(err_, HasSubstr("verify [1/12] Windows XP (German), administrator user ... clean\n"));
  EXPECT_THAT(err_, HasSubstr("verify [12/12] Windows 11, foreign user ... clean\n"));
}

TEST_F(MediumVerify, WritingIntoTheWindowsDirectoryIsNamedButNotAFault) {
  EXPECT_EQ(VerifyMedium(), 0) << out_;
  // The shared folder C:\WINDOWS is named in the report, yet the exit code stays 0 and the run
  // still counts as clean.
  EXPECT_THAT(out_, HasSubstr("shared folder C:\\WINDOWS "));
  EXPECT_THAT(out_, HasSubstr("the installation writes into a folder that was there before and "
                              "that other programs share (DEMOLIB.DLL)"));
  EXPECT_THAT(out_, HasSubstr(": 1 run, 1 clean\n"));
}

// Declared ahead so that BadMedium's make pointer can take the fixture defined after it.
class BadMediumVerify;

// Each mistake, and the parts of the report that name it.
struct BadMedium {
  const char* name;
  // Changes the demo medium before the single verify run; the captureless lambdas in the cases
  // convert to this function pointer.
  void (*make)(BadMediumVerify& m);
  std::vector<const char*> expected;  // parts of the report
};

// The using declarations make the protected helpers public, because the make lambdas are not
// members and could not reach them otherwise.
class BadMediumVerify : public MediumVerify, public ::testing::WithParamInterface<BadMedium> {
 public:
  using MediumVerify::dir_;
  using MediumVerify::Write;
  using MediumVerify::WriteList;
};

TEST_P(BadMediumVerify, GivesAClearFindingAndExitCodeOne) {
  GetParam().make(*this);
  EXPECT_EQ(VerifyMedium(), 1) << out_;
  for (const char* part : GetParam().expected) EXPECT_THAT(out_, HasSubstr(part));
  // The single run must count as faulty rather than clean.
  EXPECT_THAT(out_, HasSubstr(": 1 run, 0 clean, 1 with faults\n"));
}

// Each case breaks the demo medium in one way: a listed file removed, a compressed file cut short,
// a shortcut to a program that is not installed, shortcuts named unlike the program, an empty
// start menu folder, and a target that already exists.
INSTANTIATE_TEST_SUITE_P(
    Findings, BadMediumVerify,
    ::testing::Values(
        BadMedium{"MissingFile",
                  [](BadMediumVerify& m) { std::filesystem::remove(m.dir_ / "medium/DEMO.HL_"); },
                  {"install exit 1603, uninstall not run",
                   "the quiet installation ended with 1603; FAILED: not installed D:\\DEMO.HL_ "
                   "-> C:\\Programme\\Demo\\DEMO.HLP (2: "}},
        BadMedium{"DamagedFile",
                  [](BadMediumVerify& m) {
                    // Only the first ten bytes of a valid compressed file remain, so the file is
                    // found but cannot be expanded.
                    m.Write("medium/DEMO.EX_", test::Compressed("MZ Demo-Programm").substr(0, 10));
                  },
                  {"install exit 1603, uninstall not run",
                   "the quiet installation ended with 1603; FAILED: not installed D:\\DEMO.EX_ "
                   "-> C:\\Programme\\Demo\\DEMO.EXE (D:\\DEMO.EX_: damaged compressed file"}},
        BadMedium{
            "MainProgramNotAmongTheFiles",
            [](BadMediumVerify& m) { m.WriteList("1=Liesmich.txt\r\n", "DEMO.EXE=Demo\r\n"); },
            {"\\Desktop\\Demo.LNK ",
             "points at C:\\Programme\\Demo\\DEMO.EXE, which the installation did not "
             "install"}},
        BadMedium{"ShortcutsThatTheUninstallerLeaves",
                  [](BadMediumVerify& m) {
                    // The uninstaller finds the desktop shortcut by the program's name.
                    m.WriteList("1=DEMO.EX_\r\n", "DEMO.EXE=Demo Programm\r\n");
                  },
                  {"\\Desktop\\Demo Programm.LNK ", "\\Startmenü\\Demo Programm.LNK ",
                   "stays behind after the uninstallation"}},
        BadMedium{"NoUninstallEntry",
                  [](BadMediumVerify& m) {
                    // Written in full because WriteList fixes the start menu folder to Demo; here
                    // Folder is empty, and the expected finding is the missing uninstall entry.
                    m.Write(
                        "medium/Setup.lst",
                        "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]"
                        "\r\nFolder=\r\n[Group]\r\nName=Demo\r\n[programfiles]\r\n1=DEMO.EX_\r\n"
                        "[Items]\r\nDEMO.EXE=Demo\r\n");
                  },
                  {"the installation made no uninstall entry"}},
        BadMedium{"InstallsIntoTheProgramFilesFolderItself",
                  [](BadMediumVerify& m) {
                    // defaultPath is C:\Programme itself, which exists before the installation, so
                    // the target is reported as a shared folder along with the files put into it.
                    m.WriteList("1=DEMO.EX_\r\n", "DEMO.EXE=Demo\r\n",
                                "Name=Demo\r\ndefaultPath=C:\\Programme\r\n");
                  },
                  {"shared folder C:\\Programme ",
                   "the target directory was there before the installation, a folder that other "
                   "programs share (DEMO.EXE, INSTALL1.LOG, Uninstal.exe)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediumVerify, APackedProgramIsVerifiedFromItsOwnFolder) {
  Write("medium/Setup.exe", test::AsText(test::MakeSetupProgram()));
  std::ostringstream out, err;
  const std::string packed = (dir_ / "Demo-Setup.exe").string();
  ASSERT_EQ(medium::RunSetupMedium({"pack", (dir_ / "medium").string(), packed}, out, err), 0)
      << err.str();
  // A packed program can be verified in place of a medium folder; "7,xp" with one user gives two
  // runs.
  EXPECT_EQ(Verify({packed, "--os", "7,xp", "--user", "foreign", "--json"}), 0) << out_ << err_;
  EXPECT_THAT(out_, HasSubstr("{\"source\": \"" + packed + "\", \"clean\": true, \"runs\": ["));
  // The C++ literal "C:\\\\Programme" is the JSON text C:\\Programme, which is the escaped form of
  // C:\Programme.
  EXPECT_THAT(out_, HasSubstr("{\"os\": \"7\", \"system\": \"Windows 7\", \"user\": \"foreign\", "
                              "\"installExit\": 0, \"uninstallExit\": 0, \"targetDir\": "
                              "\"C:\\\\Programme\\\\Demo\""));
  EXPECT_THAT(out_, HasSubstr("\"verdict\": \"warning\", \"what\": \"shared folder\", \"where\": "
                              "\"C:\\\\WINDOWS\""));
}

TEST_F(MediumVerify, PackFirstVerifiesWhenAskedAndPacksOnlyACleanMedium) {
  Write("medium/Setup.exe", test::AsText(test::MakeSetupProgram()));
  const std::string packed = (dir_ / "Demo-Setup.exe").string();
  // Only err_ is kept, because the verify progress and the refusal both appear there.
  const auto pack = [&](const std::string& users) {
    std::ostringstream out, err;
    const int code = medium::RunSetupMedium(
        {"pack", (dir_ / "medium").string(), packed, "--verify", "--os", "xp", "--user", users},
        out, err);
    err_ = err.str();
    return code;
  };
  // The first shortcut is named unlike the program: its desktop shortcut stays behind.
  WriteList("1=DEMO.EX_\r\n", "DEMO.EXE=Demo Programm\r\n");
  EXPECT_EQ(pack("administrator"), 1);
  EXPECT_THAT(err_, HasSubstr("stays behind after the uninstallation"));
  EXPECT_THAT(err_, HasSubstr("the medium did not install and uninstall cleanly; nothing written"));
  // A medium with a fault yields no packed file at all.
  EXPECT_FALSE(std::filesystem::exists(packed));

  // With a shortcut named like the program, the two users give two runs, and the second progress
  // line shows that both were run.
  WriteList("1=DEMO.EX_\r\n", "DEMO.EXE=Demo\r\n");
  EXPECT_EQ(pack("administrator,foreign"), 0) << err_;
  EXPECT_THAT(err_, HasSubstr("verify [2/2] Windows XP (German), foreign user ... clean"));
  EXPECT_TRUE(std::filesystem::exists(packed));
}

TEST_F(MediumVerify, AWrongCommandLineEndsWithTwoAndRunsNothing) {
  const std::string medium = (dir_ / "medium").string();
  const std::vector<std::vector<std::string>> wrong{
      {},
      {medium, "--os"},
      {medium, "--os", "vista"},
      {medium, "--user", "guest"},
      {medium, "--fast"},
      {medium, medium},
      {(dir_ / "nothing-here").string()},
  };
  for (const auto& args : wrong) {
    // Exit code 2, the usage text and no progress line show that the command line was refused
    // before any run began.
    EXPECT_EQ(Verify(args), 2) << ::testing::PrintToString(args);
    EXPECT_THAT(err_, HasSubstr("Usage: setup-medium verify"));
    EXPECT_THAT(err_, Not(HasSubstr("verify [1/")));
  }
}

}  // namespace
}  // namespace setup
