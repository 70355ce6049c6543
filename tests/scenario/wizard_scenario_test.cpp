// The installer through setup-sim with a script, as a vendor would try a medium: the program's
// own exit code and the journal of everything it showed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sim_scenario.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Every test starts from the same medium, a Setup.lst with General, StartMenu and Group sections
// but no Items, and a fresh machine; the base SetUp runs first so that the files below land in the
// scenario it prepares.
class WizardScenario : public test::SimScenario {
 protected:
  void SetUp() override {
    SimScenario::SetUp();
    // The lines end in CR LF, as a file written on Windows would.
    Write("medium/Setup.lst",
          "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\n"
          "Folder=Demo\r\n[Group]\r\nName=Demo\r\n");
    WriteMediumTexts();
    NewMachine();
  }
};

// Going back from the path page to the licence and forward again must give the same pages and tree
// selections as the first pass; Beenden on the path page ends the program with 0.
TEST_F(WizardScenario, WelcomeReadmeLicencePathAndBackThenBeenden) {
  ASSERT_EQ(Run("click Weiter\n"
                "click Info...\n"
                "click Weiter  >>\n"
                "click Weiter\n"
                "click Ja\n"
                "click Zurück\n"
                "click Weiter\n"
                "click Beenden\n"),
            0)
      << errors();
  // ElementsAre checks the whole journal in order, so any extra or missing event fails the test;
  // the caption recorded for bnInstal after Zurück has no trailing blank, unlike on the first two
  // pages.
  EXPECT_THAT(
      journal(),
      ElementsAre(
          "run D:\\Setup.exe", "selected f_Setup.TreeView1: 0 START",
          "selected f_Setup.TreeView1: 1 1. Begrüßung", "shown f_Setup: Setup",
          "shown f_Aktion: Setup", "page f_Aktion.nb1: Welcome",
          "click f_Aktion.bnInstal: &Weiter ", "page f_Aktion.nb1: Info",
          "selected f_Setup.TreeView1: 2 2. Information", "click f_Aktion.bnInfo: Info...",
          "shown f_info: Aktuelle Info - Liesmich.txt", "click f_info.bnGoOn: &Weiter  >>",
          "closed f_info", "click f_Aktion.bnInstal: &Weiter ", "page f_Aktion.nb1: BGB",
          "selected f_Setup.TreeView1: 3 3. Lizenzbedingungen", "click f_Aktion.bnja: &Ja",
          "page f_Aktion.nb1: Path", "selected f_Setup.TreeView1: 4 4. Installationsverzeichnis",
          "click f_Aktion.bnBack: &Zurück", "page f_Aktion.nb1: BGB",
          "selected f_Setup.TreeView1: 3 3. Lizenzbedingungen", "click f_Aktion.bnInstal: &Weiter",
          "page f_Aktion.nb1: Path", "selected f_Setup.TreeView1: 4 4. Installationsverzeichnis",
          "click f_Aktion.bnEnd: &Beenden", "exit 0"));
}

TEST_F(WizardScenario, NeinOnTheLicenceEndsTheProgramWithNothingWritten) {
  ASSERT_EQ(Run("click Weiter\nclick Weiter\nclick Nein\n"), 0) << errors();
  const auto lines = journal();
  // Guards the index lines.size() - 2 below.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "click f_Aktion.bnNein: &Nein");
  EXPECT_EQ(lines.back(), "exit 0");
  // The program ends while f_Aktion is still open; it is never closed.
  EXPECT_THAT(lines, Not(Contains("closed f_Aktion")));
  EXPECT_FALSE(fs::exists(dir_ / "machine" / "drive_c" / "Programme"));
}

// The missing configuration is reported in one message box, and its OK ends the program with 0
// before any page is shown.
TEST_F(WizardScenario, WithoutSetupLstTheProgramReportsAndEnds) {
  fs::remove(dir_ / "medium" / "Setup.lst");
  ASSERT_EQ(Run("answer OK\n"), 0) << errors();
  EXPECT_THAT(journal(), ElementsAre("run D:\\Setup.exe", "selected f_Setup.TreeView1: 0 START",
                                     "selected f_Setup.TreeView1: 1 1. Begrüßung",
                                     "message plain \"Setup\" [OK]: Datei Setup.lst nicht "
                                     "gefunden: D:\\Setup.lst",
                                     "answer OK", "exit 0"));
}

// With /S the wizard runs hidden and presses its own buttons, so the script only has to let the
// simulated time pass beyond the driver's start.
TEST_F(WizardScenario, AnUnattendedRunDrivesTheHiddenWizardThroughItsPagesIntoTheCopying) {
  Write("medium/Setup.exe", "MZ");
  // The driver presses its buttons 2200 ms after the start; the user only waits.
  ASSERT_EQ(Run("wait 2500\n", " -- /S"), 0) << errors();
  const auto lines = journal();
  EXPECT_THAT(lines, Not(Contains("shown f_Setup: Setup")));
  std::vector<std::string> pages;
  for (const std::string& line : lines) {
    // rfind with position 0 is a starts-with test; the 19 characters cut off are "page
    // f_Aktion.nb1: " (5 + 8 + 4 + 2), which leaves the page name alone.
    if (line.rfind("page ", 0) == 0) pages.push_back(line.substr(19));
  }
  // The hidden run visits every page in order and ends on the copy page, without Zurück or
  // Beenden.
  EXPECT_THAT(pages, ElementsAre("Welcome", "Info", "BGB", "Path", "CopyInfo"));
  EXPECT_TRUE(fs::exists(dir_ / "machine" / "drive_c" / "Programme" / "Demo" / "Uninstal.exe"));
  EXPECT_EQ(lines.back(), "exit 0");
}

// After the first Weiter the wizard is on the Info page, which has no Ja button, so setup-sim
// stops with 3 and names the script line that could not be carried out.
TEST_F(WizardScenario, AScriptThatDoesNotFitStopsTheRunWithItsLine) {
  EXPECT_EQ(Run("click Weiter\nclick Ja\n"), 3);
  EXPECT_THAT(errors(), ::testing::HasSubstr("script line 2: cannot click Ja"));
}

}  // namespace
}  // namespace setup
