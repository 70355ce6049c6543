// The check of the target directory on the "Path" page: the outcomes for a drive root, a missing
// directory with and without the question, one that cannot be written with its proposal, and the
// unattended replacement; and the folder browser that fills the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/path_check.h"
#include "sys/cp1252.h"
#include "wizard/wizard_fixture.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// The proposal for a candidate ending in Demo on the simulated machine: its user's profile
// directory followed by the candidate's last component, as
// TheProposalLiesInTheUsersProfileUnderTheLastComponent spells out.
constexpr const char* kProposal = "C:\\Dokumente und Einstellungen\\Benutzer1\\Demo";

// Shown alike for a drive root, a bare drive and an empty field, with only OK to answer.
const std::string kRootText =
    "message plain \"Setup\" [OK]: Das Programm kann nicht in einem Hauptverzeichnis installiert "
    "werden. Geben Sie bitte einen Namen für ein Unterverzeichnis an!"_cp;
// Asked only when the directory is missing and cbMakePath is unchecked. The journal writes each
// carriage return as backslash r, which is why the backslashes are doubled here and in Warning.
const std::string kCreateQuestion =
    "message confirmation \"Bestätigen\" [&Ja|&Nein]: Verzeichnis existiert nicht!\\r\\rErstellen?"_cp;

// The journal line of the warning for `candidate` (written as the journal escapes it).
std::string Warning(const std::string& journaledCandidate, bool adminHint) {
  // The same text is used whether the directory could not be created, a file blocks it, or it is
  // too long for its files. Only the candidate and the closing paragraph vary.
  std::string line =
      "message warning \"Warnung\" [OK]: Konnte Verzeichnis \"" + journaledCandidate +
      std::string(
          "\" nicht erstellen oder in das Verzeichnis kann nicht kopiert werden!\\r\\r"
          "Entweder ist das Laufwerkt nicht schreibbereit oder es fehlt eine "
          "Schreibberechtigung für dieses Laufwerk bzw. für dieses Verzeichnis.\\r\\r"
          "Bitte installieren Sie das Programm in ein Verzeichnis, für das Sie Schreib- "
          "und Leserechte besitzen (das Setup-Programm schlägt nun einmalig ein anderes "
          "Verzeichnis vor)."_cp);
  // The cases expect this paragraph only on a machine whose user is not an administrator. The
  // default and Windows98 machines go without it.
  if (adminHint) {
    line += std::string(
        "\\r\\rOder Sie melden sich als Administrator an, um das Programm zu installieren bzw. "
        "Sie bitten den Administrator, Ihnen entsprechende Berechtigungen zur Installation des "
        "Programmes einzuräumen."_cp);
  }
  return line;
}

// Keeps only the dialog lines of the journal, messages and answers, in the order they happened.
// The tests cut off the count taken before a check, so they see only that check's dialogs.
std::vector<std::string> Dialogs(test::WizardRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.s.journal()) {
    if (line.starts_with("message ") || line.starts_with("answer ")) out.push_back(line);
  }
  return out;
}

// With C:\Programme protected and no administrator, a directory below it cannot be created, which
// sends the check to the proposal.
sim::MachineDescription NoAdministrator() {
  sim::MachineDescription d;
  d.administrator = false;
  d.protectedDirs = {"C:\\Programme"};
  return d;
}

// This machine differs from the default only in its version. Its case expects the same warning as
// on the default machine.
sim::MachineDescription Windows98() {
  sim::MachineDescription d;
  d.version = {1, 4, 10, 2222, " A"};
  return d;
}

TEST(TargetPathCheck, Outcomes) {
  struct Case {
    const char* name;
    sim::MachineDescription machine;
    bool silent;
    const char* typed;
    // When checked, a missing directory is created without a question. When unchecked,
    // kCreateQuestion decides, and Nein leaves the check failed with nothing created.
    bool makePath;
    const char* script;  // answers, after the creation of the wizard
    bool passes;
    const char* fieldAfter;
    std::vector<std::string> dialogs;
    const char* existsAfter;  // a directory that must exist afterwards, or null
    const char* absentAfter;  // one that must not
  };
  const std::string root = kRootText;
  const std::string ask = kCreateQuestion;
  // The first three cases are refused and keep the field as typed, while C:\A, one character
  // longer than a root, already passes and is created. An existing directory passes even with
  // cbMakePath unchecked. Every refusal of a target that cannot be written puts kProposal into the
  // field.
  const Case cases[] = {
      {"drive root",
       {},
       false,
       "C:\\",
       true,
       "answer OK",
       false,
       "C:\\",
       {root, "answer OK"},
       nullptr,
       nullptr},
      {"drive",
       {},
       false,
       "C:",
       true,
       "answer OK",
       false,
       "C:",
       {root, "answer OK"},
       nullptr,
       nullptr},
      {"empty", {}, false, "", true, "answer OK", false, "", {root, "answer OK"}, nullptr, nullptr},
      {"four characters", {}, false, "C:\\A", true, "", true, "C:\\A", {}, "C:\\A", nullptr},
      {"existing", {}, false, "C:\\WINDOWS", false, "", true, "C:\\WINDOWS", {}, nullptr, nullptr},
      {"created with its parents",
       {},
       false,
       "C:\\Programme\\Demo\\Daten\\",
       true,
       "",
       true,
       "C:\\Programme\\Demo\\Daten\\",
       {},
       "C:\\Programme\\Demo\\Daten",
       nullptr},
      {"created after Ja",
       {},
       false,
       "C:\\Programme\\Demo",
       false,
       "answer Ja",
       true,
       "C:\\Programme\\Demo",
       {ask, "answer &Ja"},
       "C:\\Programme\\Demo",
       nullptr},
      {"not created after Nein",
       {},
       false,
       "C:\\Programme\\Demo",
       false,
       "answer Nein",
       false,
       "C:\\Programme\\Demo",
       {ask, "answer &Nein"},
       nullptr,
       "C:\\Programme\\Demo"},
      {"not writable, no administrator",
       NoAdministrator(),
       false,
       "C:\\Programme\\Demo",
       true,
       "answer OK",
       false,
       kProposal,
       {Warning("C:\\Programme\\Demo", true), "answer OK"},
       nullptr,
       "C:\\Programme\\Demo"},
      {"a file in the way, administrator",
       {},
       false,
       "C:\\Datei\\Demo",
       true,
       "answer OK",
       false,
       kProposal,
       {Warning("C:\\Datei\\Demo", false), "answer OK"},
       nullptr,
       nullptr},
      {"a file in the way, Windows 98",
       Windows98(),
       false,
       "C:\\Datei\\Demo",
       true,
       "answer OK",
       false,
       kProposal,
       {Warning("C:\\Datei\\Demo", false), "answer OK"},
       nullptr,
       nullptr},
      // Unattended: the proposal replaces the field without a word; it is not created, so the
      // warning then names it, and the field keeps it.
      {"unattended, proposal missing",
       NoAdministrator(),
       true,
       "C:\\Programme\\Demo",
       true,
       "answer OK",
       false,
       kProposal,
       {Warning(kProposal, true), "answer OK"},
       nullptr,
       kProposal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MediumFiles medium;
    test::WizardRun run(c.machine, medium);
    run.state.SilentMode = c.silent;
    if (!c.machine.administrator) run.s.Script("answer OK");  // the administrator notice
    Tf_Aktion& w = run.CreateWizard();
    // C:\Datei is a plain file, so a directory below it cannot be created. The other cases never
    // reach it.
    run.s.machine.PutFile("C:\\Datei", "kein Verzeichnis");
    w.edPathName.SetText(c.typed);
    w.cbMakePath.SetChecked(c.makePath);
    // The dialogs so far, including the administrator notice, are counted here and cut off below,
    // so only the check's own dialogs are compared.
    const std::size_t before = Dialogs(run).size();
    run.s.Script(c.script);

    EXPECT_EQ(CheckTargetPath(run.s.app, run.state, w, w.edPathName, w.cbMakePath), c.passes);

    EXPECT_TRUE(run.s.ScriptDone());
    std::vector<std::string> dialogs = Dialogs(run);
    dialogs.erase(dialogs.begin(), dialogs.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_THAT(dialogs, ElementsAreArray(c.dialogs));
    // The field is unchanged after a pass, a refusal as a root, or a Nein. After a warning it
    // holds kProposal.
    EXPECT_EQ(w.edPathName.Text(), c.fieldAfter);
    FileSystem& files = run.s.machine.platform().files;
    if (c.existsAfter) {
      EXPECT_TRUE(files.DirectoryExists(c.existsAfter));
    }
    if (c.absentAfter) {
      EXPECT_FALSE(files.DirectoryExists(c.absentAfter));
    }
  }
}

TEST(TargetPathCheck, UnattendedRunsInstallIntoAnExistingProposalWithoutAWord) {
  test::WizardRun run(NoAdministrator());
  run.state.SilentMode = true;
  run.s.Script("answer OK");
  Tf_Aktion& w = run.CreateWizard();
  // With the proposal already in place, silently replacing the field is all that happens, and the
  // check passes.
  run.s.machine.platform().files.MakeDirectory(kProposal);
  const std::size_t before = Dialogs(run).size();
  EXPECT_TRUE(CheckTargetPath(run.s.app, run.state, w, w.edPathName, w.cbMakePath));
  EXPECT_EQ(w.edPathName.Text(), kProposal);
  EXPECT_EQ(Dialogs(run).size(), before);
}

TEST(TargetPathCheck, TheProposalLiesInTheUsersProfileUnderTheLastComponent) {
  struct Case {
    const char* candidate;
    const char* proposal;
  };
  // A last component of 300 characters, of which the proposal keeps the first 255.
  const std::string longName(300, 'x');
  // A candidate ending in a backslash has an empty last component, so its proposal ends in the
  // separator. D:Demo and Demo both count Demo as their last component.
  const Case cases[] = {
      {"C:\\Programme\\Demo", "C:\\Dokumente und Einstellungen\\benutzer1\\Demo"},
      {"C:\\Programme\\Demo\\", "C:\\Dokumente und Einstellungen\\benutzer1\\"},
      {"D:Demo", "C:\\Dokumente und Einstellungen\\benutzer1\\Demo"},
      {"Demo", "C:\\Dokumente und Einstellungen\\benutzer1\\Demo"},
      // The proposal of a proposal is the proposal.
      {"C:\\Dokumente und Einstellungen\\benutzer1\\Demo",
       "C:\\Dokumente und Einstellungen\\benutzer1\\Demo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FallbackTargetDir("C:\\Dokumente und Einstellungen", "benutzer1", c.candidate),
              c.proposal)
        << c.candidate;
  }
  EXPECT_EQ(FallbackTargetDir("C:\\P\\", "u", "C:\\" + longName),
            "C:\\P\\u\\" + longName.substr(0, 255));
}

// Every installed file must keep a path Windows can reach (259 characters without the "\\?\"
// prefix): the longest of them decides, whether it is a program file of the medium, compressed
// under a name of the same length, or the uninstaller and the log that every installation
// writes.
TEST(TargetPathCheck, TheLongestInstalledFileDecidesWhetherADirectoryIsTooLong) {
  struct Case {
    const char* name;
    const char* programFiles;  // the [programfiles] section
    std::size_t directoryLength;
    bool fits;
  };
  // "Uninstal.exe" (12 characters) and a backslash leave 246 for the directory.
  const std::string longName(100, 'p');
  // Worked numbers: Uninstal.exe and install1.log both have 12 characters. With the separator, a
  // directory of 246 gives 259 and fits, while 247 gives 260 and does not. The 100-character
  // program file needs 101 with its backslash, so 158 fits and 159 does not. DEMO.EX_ is shorter
  // than the uninstaller and changes nothing.
  const Case cases[] = {
      {"only the uninstaller and the log, at the limit", "", 246, true},
      {"only the uninstaller and the log, one more", "", 247, false},
      {"a short program file", "1=DEMO.EX_\r\n", 246, true},
      {"a program file of 100 characters, at the limit", "1=P.EX_\r\n2=PPP\r\n", 259 - 101, true},
      {"a program file of 100 characters, one more", "1=P.EX_\r\n2=PPP\r\n", 259 - 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::MediumFiles medium;
    std::string programFiles = c.programFiles;
    if (const auto at = programFiles.find("PPP"); at != std::string::npos) {
      programFiles.replace(at, 3, longName);
    }
    // medium keeps only a pointer into setupLst, so that string must outlive run, which is built
    // below in the same pass.
    const std::string setupLst = std::string(medium.setupLst) + "[programfiles]\r\n" + programFiles;
    medium.setupLst = setupLst.c_str();
    test::WizardRun run({}, medium);
    const std::string directory = "C:\\" + std::string(c.directoryLength - 3, 'd');
    // Collected from the medium on D:\, where the case's list lies.
    const auto names = InstalledNames(run.s.machine.platform().files, "D:\\");
    // A directory fits when the longest path among these names, placed in it, stays within
    // kLongestSystemPath.
    EXPECT_EQ(LongestInstalledPath(directory, names) <= kLongestSystemPath, c.fits);
  }
}

// A directory too long for the files it would hold is neither created nor used; the run is told
// as for a directory that cannot be written, with the proposal in the field. A path just within
// the limit is created.
TEST(TargetPathCheck, ADirectoryTooLongForItsFilesIsRefusedBeforeItIsCreated) {
  struct Case {
    std::size_t length;
    bool passes;
  };
  // The default medium holds only the uninstaller and the log, which sets the limit at 246.
  // Lengths of 247 and 300 are refused before anything is created, and 246 is created.
  for (const Case& c : {Case{247, false}, Case{300, false}, Case{246, true}}) {
    SCOPED_TRACE(c.length);
    test::WizardRun run;
    Tf_Aktion& w = run.CreateWizard();
    const std::string candidate = "C:\\" + std::string(c.length - 3, 'd');
    w.edPathName.SetText(candidate);
    w.cbMakePath.SetChecked(true);
    const std::size_t before = Dialogs(run).size();
    // Only a refusal shows a dialog: the warning, answered with OK.
    run.s.Script(c.passes ? "" : "answer OK");

    EXPECT_EQ(CheckTargetPath(run.s.app, run.state, w, w.edPathName, w.cbMakePath), c.passes);

    EXPECT_TRUE(run.s.ScriptDone());
    std::vector<std::string> dialogs = Dialogs(run);
    dialogs.erase(dialogs.begin(), dialogs.begin() + static_cast<std::ptrdiff_t>(before));
    FileSystem& files = run.s.machine.platform().files;
    if (c.passes) {
      EXPECT_THAT(dialogs, ElementsAre());
      EXPECT_TRUE(files.DirectoryExists(candidate));
    } else {
      EXPECT_THAT(dialogs, ElementsAre(Warning(candidate, false), "answer OK"));
      EXPECT_FALSE(files.DirectoryExists(candidate));
      // The proposal keeps the directory's last component, cut to 255 characters: 244 d's for a
      // length of 247, and 255 of the 297 for 300.
      EXPECT_EQ(w.edPathName.Text(),
                "C:\\Dokumente und Einstellungen\\Benutzer1\\" +
                    std::string(std::min<std::size_t>(c.length - 3, 255), 'd'));
    }
  }
}

TEST(TargetPathCheck, TheFolderBrowserFillsTheFieldUnlessCancelled) {
  test::WizardRun run;
  Tf_Aktion& w = run.CreateWizard();
  // Three clicks get three answers: a choice, Abbrechen, and closing the browser. Only the choice
  // changes the field, and its trailing backslash is dropped.
  run.s.Script("choose C:\\WINDOWS\\Temp\\\nanswer Abbrechen\nclose");
  w.bnDir.Click();
  EXPECT_EQ(w.edPathName.Text(), "C:\\WINDOWS\\Temp");
  w.bnDir.Click();
  w.bnDir.Click();
  EXPECT_EQ(w.edPathName.Text(), "C:\\WINDOWS\\Temp");
  EXPECT_TRUE(run.s.ScriptDone());
  EXPECT_THAT(run.s.journal(), ::testing::Contains("chose C:\\WINDOWS\\Temp"));
  EXPECT_THAT(run.s.journal(),
              ::testing::Contains(std::string("browse \"Bitte wählen Sie ein Verzeichnis\""_cp)));
}

TEST(TargetPathCheck, TheConsoleNamesTheFolderButtonAndShowsTheBrowser) {
  test::WizardRun run;
  Tf_Aktion& w = run.CreateWizard();
  // Page index 3 is where the screen lists the bnDir button.
  w.nb1.SetPageIndex(3);
  w.Show();
  EXPECT_THAT(run.s.screen().ScreenText(), Contains(StartsWith("(bnDir)   [")));
  // What the user sees while the browser is open.
  std::vector<std::string> browserScreen;
  struct Looker final : sim::SimUser {
    std::vector<std::string>* seen;
    // Called while the browser is open. It records what is on screen, then chooses C:\WINDOWS so
    // that the click returns.
    sim::UserStep Next(sim::SimUi& screen) override {
      *seen = screen.ScreenText();
      return sim::UserStep::Act({sim::UserAction::Kind::kChoose, "", "C:\\WINDOWS", 0, 0});
    }
  } looker;
  looker.seen = &browserScreen;
  run.s.screen().SetUser(&looker);
  w.bnDir.Click();
  EXPECT_THAT(browserScreen, ElementsAre("== Ordner suchen (folder browser) ==",
                                         std::string("Bitte wählen Sie ein Verzeichnis"_cp),
                                         "choose PATH  confirms a directory; [A] Abbrechen"));
}

// Looks whether the browser would take a directory that does not exist, then takes one that does.
class Chooser final : public sim::SimUser {
 public:
  std::optional<std::string> refusal;
  sim::UserStep Next(sim::SimUi& screen) override {
    // Refusal only asks whether this choice would be turned away and gives the reason. The choice
    // actually made is the one returned next.
    refusal = screen.Refusal({sim::UserAction::Kind::kChoose, "", "C:\\Nirgends", 0, 0});
    return sim::UserStep::Act({sim::UserAction::Kind::kChoose, "", "C:\\WINDOWS", 0, 0});
  }
};

TEST(TargetPathCheck, TheFolderBrowserConfirmsOnlyExistingDirectories) {
  test::WizardRun run;
  Tf_Aktion& w = run.CreateWizard();
  Chooser chooser;
  run.s.screen().SetUser(&chooser);
  w.bnDir.Click();
  // C:\Nirgends does not exist, so the browser reports it as no directory, and the field gets the
  // existing directory instead.
  EXPECT_EQ(chooser.refusal, "no directory C:\\Nirgends");
  EXPECT_EQ(w.edPathName.Text(), "C:\\WINDOWS");
}

}  // namespace
}  // namespace setup
