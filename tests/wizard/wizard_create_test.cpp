// The wizard's creation: the notice for users without administrator rights, the program's name
// in the welcome text, the proposed directory and the licence text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_machine.h"
#include "sys/cp1252.h"
#include "wizard/welcome_text.h"
#include "wizard_fixture.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The exact notice the journal must show; the program name Demo and the directory
// C:\Programme\Demo are those in the default "Setup.lst" of MediumFiles, and each \r\r pair
// separates two paragraphs.
const std::string kNotice =
    "Das Setup-Programm hat festgestellt, dass Sie Demo auf ein Betriebsystem (Windows XP) "
    "installieren möchten, welches über eine Benutzerverwaltung verfügt, jedoch besitzen Sie "
    "unter dem aktuell verwendeten Benutzerkonto keine Administratorenrechte.\r\rDies kann evtl. "
    "dazu führen, dass sich das Programm nicht in das standardmäßig vorgeschlagene Verzeichnis "
    "(C:\\Programme\\Demo) installieren lässt (bitte versuchen Sie es aber zunächst).\r\rIn "
    "diesem Falle können Sie das Programm in ein Verzeichnis installieren, für das Sie über "
    "entsprechende Schreibrechte verfügen, z.B. \"Dokumente und Einstellungen\". Bei Windows XP "
    "HOME ist dies die einzige Möglichkeit, wenn Sie das Programm für einen Anwender mit "
    "eingeschränkten Benutzerrechten installieren wollen.\r\rUnter Windows NT, Windows 2000 und "
    "Windows XP Professional können Sie sich aber auch als Administrator anmelden, das Programm "
    "installieren und dem betreffenden Benutzer für das Installationsverzeichnis Lese- und "
    "Schreibrechte verleihen."_cp;

// The notice appears only on platform id 2 when the user is no administrator and the parent of the
// proposed directory cannot be written; platform id 1 never gets it, whatever the rights.
TEST(WizardCreation, OnlyUsersWithoutRightsOnASystemWithAccountsAreWarned) {
  struct Case {
    const char* system;
    std::uint32_t platformId, major, minor;
    bool administrator;
    bool parentWritable;
    bool notice;
  };
  const Case cases[] = {
      {"XP", 2, 5, 1, false, false, true},          {"2000", 2, 5, 0, false, false, true},
      {"NT 4", 2, 4, 0, false, false, true},        {"XP admin", 2, 5, 1, true, false, false},
      {"XP writable", 2, 5, 1, false, true, false}, {"98", 1, 4, 10, false, false, false},
      {"ME", 1, 4, 90, false, false, false},        {"95", 1, 4, 0, false, false, false},
  };
  for (const Case& c : cases) {
    sim::MachineDescription d = test::DescriptionFor(c.platformId, c.major, c.minor);
    d.administrator = c.administrator;
    // A drive that does not exist cannot be written on any system.
    test::MediumFiles files;
    files.setupLst = c.parentWritable ? "[General]\r\nName=Demo\r\ndefaultPath=C:\\Demo\r\n"
                                      : "[General]\r\nName=Demo\r\ndefaultPath=X:\\Demo\r\n";
    test::WizardRun run(d, files);
    // A box is expected only in the notice cases, so only these get a scripted answer.
    if (c.notice) run.s.Script("answer OK");
    run.CreateWizard();
    std::vector<std::string> boxes;
    // rfind with position 0 is a prefix test: it counts only the journal lines that start with
    // "message ".
    for (const std::string& line : run.s.journal()) {
      if (line.rfind("message ", 0) == 0) boxes.push_back(line);
    }
    // The case's system name is printed with a failure so the failing row can be identified.
    EXPECT_EQ(boxes.size(), c.notice ? 1u : 0u) << c.system;
  }
}

TEST(WizardCreation, TheNoticeNamesProgramSystemAndDirectory) {
  sim::MachineDescription d;
  d.administrator = false;
  // Protecting C:\Programme makes the parent of the default proposal unwritable, and the default
  // description is set to no administrator, so the notice must appear.
  d.protectedDirs = {"C:\\Programme"};
  test::WizardRun run(d);
  run.s.Script("answer OK");
  run.CreateWizard();
  // The journal writes each line break as \r.
  std::string shown;
  // Each carriage return becomes the two characters backslash and r, so the notice's "\r\r" is
  // compared as the four characters the journal writes.
  for (char ch : kNotice) shown += ch == '\r' ? std::string("\\r") : std::string(1, ch);
  EXPECT_THAT(run.s.journal(),
              ElementsAre(::testing::_, ::testing::_,
                          "message information \"Information\" [OK]: " + shown, "answer OK"));
}

TEST(WizardCreation, TheFirstPlaceholderOfTheWelcomeTextBecomesTheProgramName) {
  EXPECT_EQ(WithProgramName("richtet <Prog> ein", "Demo"), "richtet Demo ein");
  // Only the first placeholder is replaced; the second stays as it is.
  EXPECT_EQ(WithProgramName("<Prog> und <Prog>", "Demo"), "Demo und <Prog>");
  // An empty name leaves the two blanks around the placeholder next to each other.
  EXPECT_EQ(WithProgramName("richtet <Prog> ein", ""), "richtet  ein");
  EXPECT_EQ(WithProgramName("ohne Platzhalter", "Demo"), "ohne Platzhalter");
  const std::string tail(300, 'x');
  // The 300 characters after the placeholder come out as 255, so the result is 257 characters
  // long.
  EXPECT_EQ(WithProgramName("a<Prog>" + tail, "P"), "aP" + tail.substr(0, 255));

  test::WizardRun run;
  Tf_Aktion& w = run.CreateWizard();
  // The welcome label's first 41 characters end exactly after "Demo", the Name from "Setup.lst".
  EXPECT_EQ(w.Label4.Caption().substr(0, 41), "Dieses Installationsprogramm richtet Demo");
}

TEST(WizardCreation, StartsOnTheWelcomePageWithTheProposalAndTheLicence) {
  test::WizardRun run;
  Tf_Aktion& w = run.CreateWizard();
  EXPECT_EQ(w.nb1.ActivePage(), "Welcome");
  EXPECT_EQ(w.edPathName.Text(), "C:\\Programme\\Demo");
  EXPECT_TRUE(w.cbMakePath.Checked());
  EXPECT_FALSE(w.LicenceAccepted);
  EXPECT_THAT(w.Memo1.Lines(), ElementsAre("Lizenzvertrag", "Zweite Zeile"));
  EXPECT_EQ(w.Caption(), "Setup");
  // 517 design pixels scaled by 0.8 give 413.6, and the expected client width is that value
  // rounded, 414.
  EXPECT_EQ(w.ClientWidth(), 414) << "517 design pixels at 96 pixels per inch";
}

TEST(WizardCreation, AMissingLicenceIsReportedOnceAndTheWizardIsCreatedAllTheSame) {
  test::MediumFiles files;
  files.licence = nullptr;
  test::WizardRun run({}, files);
  run.s.Script("answer OK");
  Tf_Aktion& w = run.CreateWizard();
  // The two leading journal entries are not checked; the error box comes third and is its only
  // box.
  EXPECT_THAT(run.s.journal(),
              ElementsAre(::testing::_, ::testing::_,
                          std::string("message error \"Setup\" [OK]: Kann Datei D:\\Vertrag.Txt "
                                      "nicht öffnen."_cp),
                          "answer OK"));
  EXPECT_EQ(w.edPathName.Text(), "C:\\Programme\\Demo");
  EXPECT_THAT(w.Memo1.Lines(), IsEmpty());
  // Two presses of Next reach the licence page, as a present licence does.
  w.bnInstalClick();
  w.bnInstalClick();
  // Without a licence text the page still shows the Ja/Nein pair and keeps Next disabled, so it
  // cannot be passed without an answer.
  EXPECT_TRUE(w.bnja.Visible()) << "the licence page still asks";
  EXPECT_FALSE(w.bnInstal.Enabled());
}

}  // namespace
}  // namespace setup
