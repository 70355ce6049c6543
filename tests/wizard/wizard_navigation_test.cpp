// The wizard's pages: every transition of Next, Back and Ja with the button states, captions
// and step-list markers it leaves, the two ways out, the readme window and the unattended
// placement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/sim_machine.h"
#include "sys/cp1252.h"
#include "wizard_fixture.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::Not;

// What the user sees after a sequence of button presses.
struct WizardState {
  // The name of the notebook's active page.
  std::string page;
  // The index selected in the main window's step list.
  int step;
  bool nextEnabled;
  std::string nextCaption;
  bool backEnabled;
  // Whether the Ja button is visible; Observe checks that Panel4 and Nein follow it.
  bool answerPair;

  // The defaulted comparison lets EXPECT_EQ compare all six fields at once, and the stream
  // operator below prints them on a failure.
  bool operator==(const WizardState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WizardState& w) {
  return out << w.page << " step " << w.step << " next " << w.nextEnabled << " \"" << w.nextCaption
             << "\" back " << w.backEnabled << " ja/nein " << w.answerPair;
}

WizardState Observe(Tf_Aktion& w, Tf_Setup& main) {
  // The frame and the pair are only ever shown together.
  EXPECT_EQ(w.Panel4.Visible(), w.bnja.Visible());
  EXPECT_EQ(w.bnNein.Visible(), w.bnja.Visible());
  return {w.nb1.ActivePage(),   main.TreeView1.Selected(), w.bnInstal.Enabled(),
          w.bnInstal.Caption(), w.bnBack.Enabled(),        w.bnja.Visible()};
}

// Any letter other than N, B or J presses nothing.
void Press(Tf_Aktion& w, char button) {
  switch (button) {
    case 'N':
      w.bnInstalClick();
      break;
    case 'B':
      w.bnBackClick();
      break;
    case 'J':
      w.bnjaClick();
      break;
  }
}

TEST(WizardPages, EveryTransitionLeavesThePageItsButtonsAndTheStepMarker) {
  struct Case {
    const char* presses;  // N: Next, B: Back, J: Ja
    WizardState expected;
  };
  // The caption carries a trailing blank until a Back press rewrites it without one.
  const std::string weiterBlank = "&Weiter ";
  // On the first visit to the licence page Next is disabled and the pair is shown; once Ja was
  // pressed, the page keeps Next enabled without the pair, and the path page's Next reads
  // "&Fertig".
  const Case cases[] = {
      {"", {"Welcome", 1, true, weiterBlank, false, false}},
      {"N", {"Info", 2, true, weiterBlank, true, false}},
      {"NB", {"Welcome", 1, true, "&Weiter", false, false}},
      {"NN", {"BGB", 3, false, weiterBlank, true, true}},
      {"NNB", {"Info", 2, true, "&Weiter", true, false}},
      {"NNBN", {"BGB", 3, false, "&Weiter", true, true}},
      {"NNJ", {"Path", 4, true, "&Fertig", true, false}},
      {"NNJB", {"BGB", 3, true, "&Weiter", true, false}},
      {"NNJBN", {"Path", 4, true, "&Fertig", true, false}},
      {"NNJBB", {"Info", 2, true, "&Weiter", true, false}},
      {"NNJBBN", {"BGB", 3, true, "&Weiter", true, false}},
      {"NNJBBB", {"Welcome", 1, true, "&Weiter", false, false}},
  };
  for (const Case& c : cases) {
    test::WizardRun run;
    Tf_Aktion& w = run.CreateWizard();
    for (const char* p = c.presses; *p; ++p) Press(w, *p);
    EXPECT_EQ(Observe(w, *run.main), c.expected) << "after " << c.presses;
    // The licence counts as accepted exactly when Ja was pressed at least once, and later Back
    // presses do not undo it.
    EXPECT_EQ(w.LicenceAccepted, std::string(c.presses).find('J') != std::string::npos);
  }
}

TEST(WizardPages, ThePathPageTakesTheFocusInItsField) {
  test::WizardRun run;
  Tf_Aktion& w = run.CreateWizard();
  // The presses Next, Next and Ja reach the path page.
  for (char p : std::string("NNJ")) Press(w, p);
  EXPECT_EQ(w.ActiveControl(), &w.edPathName);
  EXPECT_EQ(w.edPathName.Text(), "C:\\Programme\\Demo");
}

TEST(WizardPages, NeinAndBeendenEndTheProgramAtOnce) {
  for (const char* button : {"Nein", "Beenden"}) {
    test::WizardRun run;
    Tf_Aktion& w = run.CreateWizard();
    // Two presses of Next reach the licence page, where Nein is shown.
    w.bnInstalClick();
    w.bnInstalClick();
    run.s.Script(std::string("click ") + button);
    try {
      // ShowModal must not return: both buttons throw ProcessExit with exit code 0 from inside the
      // modal loop.
      w.ShowModal();
      FAIL() << button << " did not end the program";
    } catch (const sim::ProcessExit& exit) {
      EXPECT_EQ(exit.exitCode, 0) << button;
    }
    EXPECT_THAT(run.s.journal(), Not(Contains("closed f_Aktion"))) << "no window is closed";
  }
}

TEST(WizardPages, InfoOpensTheReadmeWindowWhichReadsTheReadmeEachTimeItIsActivated) {
  test::WizardRun run;
  Tf_Aktion& w = run.CreateWizard();
  w.bnInstalClick();
  // The readme window's button caption contains two blanks; clicking it closes the window, which
  // is hidden afterwards.
  run.s.Script("click Weiter  >>");
  w.bnInfoClick();
  EXPECT_EQ(run.info->Memo1.Lines(), std::vector<std::string>{"Neu in dieser Version"});
  EXPECT_FALSE(run.info->Visible());
  // Replacing the file proves that the second activation reads the readme again instead of keeping
  // the first text.
  run.s.machine.PutFile("D:\\Liesmich.txt", "Zweite Fassung\r\n");
  run.s.Script("click bnGoOn");
  w.bnInfoClick();
  EXPECT_EQ(run.info->Memo1.Lines(), std::vector<std::string>{"Zweite Fassung"});
}

TEST(WizardPages, AMissingReadmeIsReportedAndTheWindowStillOpensAndCloses) {
  test::MediumFiles files;
  files.readme = nullptr;
  test::WizardRun run({}, files);
  Tf_Aktion& w = run.CreateWizard();
  w.bnInstalClick();
  // Info opens the readme window, OK answers the error box, bnGoOn closes the window and Beenden
  // ends the program.
  run.s.Script("click Info...\nanswer OK\nclick bnGoOn\nclick Beenden");
  EXPECT_THROW(w.ShowModal(), sim::ProcessExit);
  EXPECT_THAT(run.s.journal(),
              Contains(std::string("message error \"Setup\" [OK]: Kann Datei D:\\Liesmich.txt "
                                   "nicht öffnen."_cp)));
  EXPECT_THAT(run.s.journal(), Contains("closed f_info"));
}

TEST(WizardPages, AnUnattendedWizardIsShownOffTheScreen) {
  for (bool unattended : {false, true}) {
    sim::MachineDescription d;
    if (unattended) d.arguments = {"/s"};
    test::WizardRun run(d);
    Tf_Aktion& w = run.CreateWizard();
    // The left position is read before showing, because an unattended run moves the window only
    // when ShowModal shows it.
    const int designedLeft = w.Left();
    run.s.Script("click Beenden");
    EXPECT_THROW(w.ShowModal(), sim::ProcessExit);
    // The "/s" argument places the wizard at 8000; without it the designed position is kept.
    EXPECT_EQ(w.Left(), unattended ? 8000 : designedLeft);
  }
}

}  // namespace
}  // namespace setup
