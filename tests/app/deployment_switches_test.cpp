// Reading the deployment switches: anywhere on the line, any letter case, values in quotes,
// and the mistakes that end a deployment with 87 before anything happens.
#include <gtest/gtest.h>

#include "app/deployment_switches.h"

namespace setup {
namespace {

// One row: the arguments, whether they are read for the installer (true) or the uninstaller, and
// what the reading must give. named is true wherever a switch that program knows appears, even
// beside a mistake: {"/QUIET", "/BOGUS"} is named and an error, {"/QUIETT"} alone only an error.
struct SwitchCase {
  std::vector<std::string> arguments;
  bool installer;
  bool named;
  bool error;
  bool quiet;
  bool purge;
  // A non-null "" expects a log path present but empty, as /LOG, /LOG= and /LOGFILE=x give.
  const char* log;  // nullptr: none
  // A refused directory is still kept: /DIR=Demo and /DIR=C: are errors yet expect targetDir
  // "Demo" and "C:".
  const char* dir;  // nullptr: none
};

TEST(DeploymentSwitches, AreReadAnywhereInAnyCaseAndMistakesAreErrors) {
  // /PURGE is an error for the installer and /DIR for the uninstaller, and neither is then
  // recorded. A repeated switch is an error; for /LOG=a then /log=b the later "b" is kept.
  const SwitchCase cases[] = {
      // Without a deployment switch the line belongs to the specified reading alone...
      {{}, true, false, false, false, false, nullptr, nullptr},
      {{"/s"}, true, false, false, false, false, nullptr, nullptr},
      {{"x", "/S"}, true, false, false, false, false, nullptr, nullptr},
      // ... but a switch this program does not know is an error on its own: a misspelt /QUIET
      // must not open a wizard that a deployment tool waits for.
      {{"/QUIETT"}, true, false, true, false, false, nullptr, nullptr},
      {{"/silent", "x"}, true, false, true, false, false, nullptr, nullptr},
      {{"/s", "/"}, true, false, true, false, false, nullptr, nullptr},
      {{"/PURGE"}, true, false, true, false, false, nullptr, nullptr},
      {{"/DIR=C:\\Ziel"}, false, false, true, false, false, nullptr, nullptr},
      // Anywhere, any case, and "/s" beside them.
      {{"/s", "/quiet"}, true, true, false, true, false, nullptr, nullptr},
      {{"/Log=C:\\a b\\setup.log", "/s"},
       true,
       true,
       false,
       false,
       false,
       "C:\\a b\\setup.log",
       nullptr},
      {{"/DIR=\"C:\\Ziel\"", "/QUIET"}, true, true, false, true, false, nullptr, "C:\\Ziel"},
      {{"/dir=\\\\server\\share\\Demo"},
       true,
       true,
       false,
       false,
       false,
       nullptr,
       "\\\\server\\share\\Demo"},
      {{"/log=setup.log"}, true, true, false, false, false, "setup.log", nullptr},
      {{"/QUIET", "/PURGE"}, false, true, false, true, true, nullptr, nullptr},
      // Mistakes, once a deployment switch is there.
      {{"/QUIET", "/BOGUS"}, true, true, true, true, false, nullptr, nullptr},
      {{"/QUIET", "/QUIET"}, true, true, true, true, false, nullptr, nullptr},
      {{"/LOG"}, true, true, true, false, false, "", nullptr},
      {{"/LOG="}, true, true, true, false, false, "", nullptr},
      {{"/LOGFILE=x"}, true, true, true, false, false, "", nullptr},
      {{"/DIR=Demo"}, true, true, true, false, false, nullptr, "Demo"},
      {{"/DIR=C:"}, true, true, true, false, false, nullptr, "C:"},
      {{"/QUIET", "/PURGE"}, true, true, true, true, false, nullptr, nullptr},
      {{"/QUIET", "/DIR=C:\\Ziel"}, false, true, true, true, false, nullptr, nullptr},
      {{"/LOG=a", "/log=b"}, true, true, true, false, false, "b", nullptr},
  };
  for (const SwitchCase& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += a + " ";
    // The trace names the joined arguments and the program, so each failing expectation points at
    // its row.
    SCOPED_TRACE(line + (c.installer ? "(installer)" : "(uninstaller)"));
    const DeploymentSwitches s = ParseDeploymentSwitches(c.arguments, c.installer);
    EXPECT_EQ(s.named, c.named);
    EXPECT_EQ(!s.error.empty(), c.error) << s.error;
    EXPECT_EQ(s.options.quiet, c.quiet);
    EXPECT_EQ(s.options.purge, c.purge);
    EXPECT_EQ(s.options.logPath.has_value(), c.log != nullptr);
    // Values are compared only when both row and result hold one; a mismatch in presence is
    // already reported above, without reading an empty optional.
    if (c.log && s.options.logPath) {
      EXPECT_EQ(*s.options.logPath, c.log);
    }
    EXPECT_EQ(s.options.targetDir.has_value(), c.dir != nullptr);
    if (c.dir && s.options.targetDir) {
      EXPECT_EQ(*s.options.targetDir, c.dir);
    }
  }
}

// /PASSIVE is known to both programs: beside /PURGE it is no error, with /QUIET both flags are
// set, a second /PASSIVE is an error that leaves passive set, and /PASSIVEX sets nothing.
TEST(DeploymentSwitches, PassiveIsReadForBothProgramsBesideTheOthers) {
  const struct {
    std::vector<std::string> arguments;
    bool installer;
    bool error;
    bool quiet;
    bool passive;
    bool purge;
  } cases[] = {
      {{"/PASSIVE"}, true, false, false, true, false},
      {{"/s", "/passive", "/LOG=x.log"}, true, false, false, true, false},
      {{"/Passive", "/PURGE"}, false, false, false, true, true},
      // Both: not a mistake; the run decides which one wins.
      {{"/QUIET", "/PASSIVE"}, true, false, true, true, false},
      {{"/PASSIVE", "/PASSIVE"}, true, true, false, true, false},
      {{"/PASSIVEX"}, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += a + " ";
    SCOPED_TRACE(line + (c.installer ? "(installer)" : "(uninstaller)"));
    const DeploymentSwitches s = ParseDeploymentSwitches(c.arguments, c.installer);
    EXPECT_EQ(!s.error.empty(), c.error) << s.error;
    EXPECT_EQ(s.options.quiet, c.quiet);
    EXPECT_EQ(s.options.passive, c.passive);
    EXPECT_EQ(s.options.purge, c.purge);
  }
  EXPECT_NE(ParseDeploymentSwitches({"/X"}, false).message.find("/QUIET, /PASSIVE,"),
            std::string::npos);
}

// error holds the short text for the log, message the German box text: the complaint, two carriage
// returns, then the switches that program knows.
TEST(DeploymentSwitches, TheBoxNamesTheArgumentAndTheSwitchesThatExist) {
  const DeploymentSwitches installer = ParseDeploymentSwitches({"/s", "/QUIETT"}, true);
  EXPECT_EQ(installer.error, "unknown switch: /QUIETT");
  EXPECT_EQ(installer.message,
            "Unbekannter Schalter: /QUIETT\r\r"
            "Setup kennt die Schalter /s, /QUIET, /PASSIVE, /ALLUSERS, /LOG=Pfad und /DIR=Pfad.");
  const DeploymentSwitches uninstaller = ParseDeploymentSwitches({"/QUIET", "/QUIET"}, false);
  // rfind at position 0 checks only that the message begins with the complaint about the repeated
  // switch.
  EXPECT_EQ(uninstaller.message.rfind("Schalter doppelt angegeben: /QUIET\r\r", 0), 0u)
      << uninstaller.message;
  EXPECT_NE(uninstaller.message.find("/PURGE"), std::string::npos);
}

}  // namespace
}  // namespace setup
