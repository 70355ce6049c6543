// What Windows refuses, setup-sim refuses too, through whole runs: the command line as Windows
// splits it, quiet runs without anybody at the screen, names Windows cannot hold, and paths
// longer than Windows handles (a target directory too long for its files, a profile folder
// moved too deep).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/sim_scenario.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class WindowsLimits : public test::DemoScenario {
 protected:
  // Runs Setup.exe from the medium without a script, nobody at the screen, with the further
  // `arguments` of setup-sim (the command line); the program's exit code is the journal's last
  // line, as a host process passes on only its low eight bits.
  std::string RunUnattended(const std::string& arguments) {
    const int code = Sim("--machine " + test::Quote(dir_ / "machine") + " --journal " +
                         test::Quote(dir_ / "journal.txt") + " " + arguments);
    const auto lines = journal();
    return lines.empty() ? "setup-sim " + std::to_string(code) : lines.back();
  }
  std::string Log() const { return Read(kC + "deploy.log"); }
  // A folder of `length` characters on C: whose names the host can hold.
  static std::string DirectoryOfLength(std::size_t length) {
    const std::string first = "C:\\Tief\\" + std::string(120, 'a') + "\\";
    return first + std::string(length - first.size(), 'b');
  }
  static std::string HostPath(const std::string& windows) {
    std::string host = kC + windows.substr(3);
    for (char& c : host) {
      if (c == '\\') c = '/';
    }
    return host;
  }
};

// An administrator's quoted /DIR= with blanks is one argument, given after "--" as a shell
// passes it or as the whole command line that Windows would hold.
TEST_F(WindowsLimits, AQuotedDirectoryWithBlanksIsOneArgument) {
  for (const std::string& arguments :
       {std::string("-- /QUIET '/DIR=C:\\Mein Demo' '/LOG=C:\\deploy.log'"),
        std::string("--command-line '/QUIET /DIR=\"C:\\Mein Demo\" /LOG=C:\\deploy.log'")}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(RunUnattended(arguments), "exit 0") << errors();
    EXPECT_TRUE(Exists(kC + "Mein Demo/DEMO.EXE"));
    EXPECT_THAT(Log(), HasSubstr("installing into C:\\Mein Demo\r\n"));
    EXPECT_THAT(journal().front(), HasSubstr("\"/DIR=C:\\Mein Demo\""));
  }
}

// A deployment tool gives no input; a quiet run needs none and shows no window.
TEST_F(WindowsLimits, AQuietRunNeedsNoScript) {
  EXPECT_EQ(RunUnattended("-- /QUIET /LOG=C:\\deploy.log"), "exit 0") << errors();
  EXPECT_TRUE(Exists(kC + "Programme/Demo/Uninstal.exe"));
  EXPECT_THAT(journal(), Not(Contains(HasSubstr("stopped"))));
}

// A name with a character Windows cannot hold in a name fails there with ERROR_INVALID_NAME,
// and the log gives that reason; nothing is made.
TEST_F(WindowsLimits, ATargetDirectoryWithAnInvalidNameFailsWithItsReason) {
  for (const char* bad : {"|", "<", ">", "*", "?", ":", "\\\"\""}) {
    SCOPED_TRACE(bad);
    const std::string dir = std::string("C:\\Ziel") + bad + "x";
    EXPECT_EQ(RunUnattended("--command-line '/QUIET \"/DIR=" + dir + "\" /LOG=C:\\deploy.log'"),
              "exit 1603")
        << errors();
    EXPECT_THAT(Log(), HasSubstr("(123: The filename, directory name, or volume label syntax is "
                                 "incorrect.)"));
    EXPECT_FALSE(Exists(kC + "Ziel"));
  }
}

// Every installed file must keep a path of at most 259 characters; the demo's longest names
// ("Liesmich.txt", "Uninstal.exe", "Install1.log") leave 246 for the directory.
TEST_F(WindowsLimits, ATargetDirectoryTooLongForItsFilesEndsWith1603AndAJustShorterOneInstalls) {
  const std::string tooLong = DirectoryOfLength(247);
  EXPECT_EQ(RunUnattended("-- /QUIET '/DIR=" + tooLong + "' /LOG=C:\\deploy.log"), "exit 1603")
      << errors();
  EXPECT_THAT(Log(), HasSubstr("target directory " + tooLong +
                               " is too long: its files' paths would have up to 260 characters,"
                               " Windows allows 259"));
  EXPECT_FALSE(Exists(HostPath(tooLong)));

  const std::string fits = DirectoryOfLength(246);
  EXPECT_EQ(RunUnattended("-- /QUIET '/DIR=" + fits + "' /LOG=C:\\deploy.log"), "exit 0")
      << errors();
  EXPECT_TRUE(Exists(HostPath(fits) + "/Uninstal.exe"));
  EXPECT_TRUE(Exists(HostPath(fits) + "/Liesmich.txt"));
}

// A profile moved deeper than Windows can reach ends the run before it changes anything: with
// 1603 and the reason in the log when quiet, with a box on the screen otherwise.
TEST_F(WindowsLimits, AProfileFolderBeyondTheLimitEndsTheRunBeforeItChangesAnything) {
  const std::string profile = DirectoryOfLength(270);
  std::ofstream(dir_ / "machine/machine.ini", std::ios::app)
      << "[ShellFolders]\nProfile=" << profile << "\n";

  EXPECT_EQ(RunUnattended("-- /QUIET /LOG=C:\\deploy.log"), "exit 1603") << errors();
  EXPECT_THAT(Log(), HasSubstr("FAILED: the path " + profile +
                               " is longer than the 259 characters Windows allows a path"));
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));

  EXPECT_EQ(Run("answer OK\n"), 0) << errors();
  EXPECT_THAT(journal(), Contains(HasSubstr("ist länger als die 259 Zeichen, die Windows erlaubt. "
                                            "Setup kann so nicht fortfahren.")));
  EXPECT_FALSE(Exists(kC + "Programme/Demo"));
}

}  // namespace
}  // namespace setup
