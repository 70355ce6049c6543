// The end of an installation: group, shortcuts, uninstall entry, closing message and the record
// of the chosen profile, run from the wizard on a simulated machine with the copying done.
#include "shell/progman_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/group_items.h"
#include "app/ini_file.h"
#include "shell/final_message.h"
#include "shell/shortcut_paths.h"
#include "support/shortcut_reader.h"
#include "sys/cp1252.h"
#include "sys/setup_error.h"
#include "wizard/wizard_fixture.h"

namespace setup {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// Profiles of the default test machine; every path built from it keeps the trailing backslash.
const std::string kProfiles = "C:\\Dokumente und Einstellungen\\";
const std::string kOwn = kProfiles + "Benutzer1\\";
// The umlaut names are built with the _cp literal of sys/cp1252.h, as the final-message texts
// compared below are.
const std::string kOwnPrograms = kOwn + std::string("Startmenü\\Programme"_cp);
const std::string kStartMenu = "Startmenü\\"_cp;
// The install log in the target directory; Logged reads the profile record from it and
// GroupItemsOf reads the recorded shortcuts.
const std::string kLog = "C:\\Programme\\Demo\\INSTALL1.LOG";
// Given without a root, as it is opened below both local machine and current user.
const std::string kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo";

// The example medium's configuration; the entry with an empty name makes no shortcut.
constexpr const char* kSetupLst =
    "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n"
    "[Group]\r\nName=Demo\r\n[Items]\r\nDEMO.EXE=Demo\r\nLEER.TXT=\r\nDEMO.HLP=Demo Hilfe\r\n";

// The default version is the one the closing-message cases label XP.
sim::MachineDescription Machine(bool administrator, OsVersion version = {2, 5, 1, 2600, ""}) {
  sim::MachineDescription d;
  d.administrator = administrator;
  d.version = version;
  return d;
}

// The state the copying run leaves: files in C:\Programme\Demo, the wizard on its copy page.
class GroupStep {
 public:
  // Sets up what the copying leaves behind: the target folder exists, the wizard is created and
  // the state names target, group and main program; the path edit shows the same target as the
  // state.
  explicit GroupStep(const sim::MachineDescription& d = {}, const char* setupLst = kSetupLst)
      : run(d, {setupLst}) {
    files().MakeDirectory("C:\\Programme");
    files().MakeDirectory("C:\\Programme\\Demo");
    // Created after the folders are made; the pointer stays owned by run.
    wizard = &run.CreateWizard();
    run.state.TargetDir = "C:\\Programme\\Demo";
    run.state.GroupName = "Demo";
    run.state.MainProgramPath = "C:\\Programme\\Demo\\DEMO.EXE";
    wizard->edPathName.SetText(run.state.TargetDir);
  }

  FileSystem& files() { return run.s.machine.platform().files; }
  SetupState& state() { return run.state; }

  // Runs the step with `script` for the person at the screen; the journal of the step is then
  // in events.
  void Run(const std::string& script) {
    // The journal length before the step, so that events later holds only what this step added.
    const std::size_t start = run.s.journal().size();
    run.s.Script(script);
    // A UserStop, thrown when the script does not fit the step, becomes a test failure with its
    // reason instead of ending the test.
    try {
      wizard->CreateProgmanGroup();
    } catch (const sim::UserStop& stop) {
      ADD_FAILURE() << stop.reason;
    }
    // Every scripted line must have been used; a leftover answer means a dialog the test expected
    // never came.
    EXPECT_TRUE(run.s.ScriptDone()) << script;
    // The cast gives the signed offset that iterator arithmetic takes.
    events.assign(run.s.journal().begin() + static_cast<std::ptrdiff_t>(start),
                  run.s.journal().end());
  }

  // Every shortcut file on drive C:, as host paths below the drive.
  std::vector<std::string> Shortcuts() const {
    // Walks all of drive C on the host, so shortcuts made anywhere, also outside the expected
    // folders, are found.
    std::vector<std::string> found;
    const fs::path drive = run.s.machine.HostPath("C:\\");
    for (const auto& e : fs::recursive_directory_iterator(drive)) {
      // The extension is compared exactly, so only files ending in upper-case .LNK are listed.
      if (e.path().extension() == ".LNK") found.push_back(e.path().lexically_relative(drive));
    }
    return found;
  }
  // Gives a path in the same form Shortcuts returns, so the two can be compared.
  std::string HostRelative(const std::string& windowsPath) const {
    return run.s.machine.HostPath(windowsPath).lexically_relative(run.s.machine.HostPath("C:\\"));
  }
  // The whole registry file of the machine as text, for checks on which sections it holds.
  std::string RegistryFile() const {
    std::ifstream in(run.s.machine.dir() / "registry.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Yields "(fehlt)" when section or key is missing from the log.
  std::string Logged(const std::string& section, const std::string& key) {
    return ReadIniValue(files(), kLog, section, key, "(fehlt)");
  }

  test::WizardRun run;
  Tf_Aktion* wizard = nullptr;
  // Journal lines of the last Run only.
  std::vector<std::string> events;
};

// Builds the journal line of an information box; each CR is written as backslash r, so "a\r\rb"
// becomes "a\\r\\rb", and the buttons are separated by "|".
std::string Message(const std::string& buttons, const std::string& text) {
  std::string escaped;
  for (char c : text) escaped += c == '\r' ? std::string("\\r") : std::string(1, c);
  return "message information \"Information\" [" + buttons + "]: " + escaped;
}

// Non-administrators get no profile dialog and their script starts with the options;
// administrators first confirm or change the profile with OK in it, and the options dialog is then
// closed with Ok.
TEST(ProgmanGroup, ShortcutsGoIntoTheOwnOrTheChosenProfile) {
  struct Case {
    const char* what;
    bool administrator;
    const char* extraProfile;  // with a desktop only
    std::string script;
    std::string profile;  // where group and shortcuts go
    bool hasStartMenu;    // the profile's start menu folder exists
  };
  // Both single shortcuts are asked for, and Nein keeps the program from being started.
  const std::string options = "check cbDesktop\ncheck cbStartmenu\nclick Ok\nanswer Nein\n";
  const Case cases[] = {
      {"a user without administrator rights", false, nullptr, options, kOwn, true},
      {"an administrator keeping the own profile", true, nullptr, "click OK\n" + options, kOwn,
       true},
      {"an administrator choosing All Users", true, nullptr,
       "select cbUsers All Users\nclick OK\n" + options, kProfiles + "All Users\\", true},
      // A profile without a start menu gets no group and no start-menu shortcut (their folder
      // is missing), but the desktop shortcut.
      {"an administrator choosing a profile without a start menu", true, "Anna",
       "select cbUsers Anna\nclick OK\n" + options, kProfiles + "Anna\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupStep step(Machine(c.administrator));
    // This profile has a desktop but no start menu.
    if (c.extraProfile) {
      step.files().MakeDirectory(kProfiles + c.extraProfile);
      step.files().MakeDirectory(kProfiles + c.extraProfile + "\\Desktop");
    }
    step.Run(c.script);

    const std::string group = c.profile + std::string("Startmenü\\Programme\\Demo"_cp);
    // The desktop shortcut is expected in every case; the start-menu shortcut and the group's two
    // entries only where the start menu exists, the item with an empty name making none.
    std::vector<std::string> expected = {step.HostRelative(c.profile + "Desktop\\Demo.LNK")};
    if (c.hasStartMenu) {
      expected.push_back(step.HostRelative(c.profile + kStartMenu + "Demo.LNK"));
      expected.push_back(step.HostRelative(group + "\\Demo.LNK"));
      expected.push_back(step.HostRelative(group + "\\Demo Hilfe.LNK"));
    }
    EXPECT_THAT(step.Shortcuts(), UnorderedElementsAreArray(expected));
    // The shell hears of the programs folder the group went into.
    EXPECT_THAT(step.events,
                Contains("shell notify " + c.profile + std::string("Startmenü\\Programme"_cp)));
    // A profile is recorded whenever it was chosen in the dialog, that is for administrators even
    // when they keep their own; a user without rights records nothing, and the log then has no
    // UserName.
    const bool chosen = c.profile != kOwn || c.administrator;
    EXPECT_EQ(step.state().TargetProfileDir,
              chosen ? c.profile.substr(0, c.profile.size() - 1) : "");
    EXPECT_EQ(step.Logged("BenutzerKonto", "UserName"),
              chosen ? step.state().TargetProfileDir : "(fehlt)");
  }
}

TEST(ProgmanGroup, EveryShortcutStartsItsFileInTheTargetDirectory) {
  // Reading shortcut files needs the lnkinfo tool; without it the test is skipped instead of
  // failing.
  if (!test::LnkinfoInstalled()) GTEST_SKIP() << "lnkinfo is not installed";
  GroupStep step(Machine(false));
  // Typed with a trailing backslash: no doubled backslash in the targets, and the working
  // directory as typed.
  step.state().TargetDir = "C:\\Programme\\Demo\\";
  step.Run("check cbStartmenu\nclick Ok\nanswer Nein\n");
  struct Expected {
    std::string link, target, description;
  };
  const Expected shortcuts[] = {
      {kOwnPrograms + "\\Demo\\Demo.LNK", "C:\\Programme\\Demo\\DEMO.EXE", "Demo"},
      {kOwnPrograms + "\\Demo\\Demo Hilfe.LNK", "C:\\Programme\\Demo\\DEMO.HLP", "Demo Hilfe"},
      {kOwn + kStartMenu + "Demo.LNK", "C:\\Programme\\Demo\\DEMO.EXE", "Demo"},
  };
  for (const Expected& e : shortcuts) {
    SCOPED_TRACE(e.link);
    const auto info = test::ReadShortcut(step.run.s.machine.HostPath(e.link));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->localPath, e.target);
    EXPECT_EQ(info->description, e.description);
    EXPECT_EQ(info->workingDirectory, "C:\\Programme\\Demo\\");
    EXPECT_EQ(info->showCommand, 5);
  }
  // The desktop option stayed unchecked.
  EXPECT_FALSE(step.files().FileExists(kOwn + "Desktop\\Demo.LNK"));
}

// Only the shown, closed, notified, message and answer lines are compared, so the exact clicks do
// not matter; the program is started in its target directory after Ja.
TEST(ProgmanGroup, TheStepsComeInOrderAndTheProgramStartsOnJa) {
  GroupStep step;
  // Shown first, as in a real run; the outline expects it closed after the shell is notified, and
  // it stays hidden at the end.
  step.wizard->Show();
  step.Run("click OK\nclick Ok\nanswer Ja\n");
  std::vector<std::string> outline;
  for (const std::string& e : step.events) {
    // Click and select lines are the script's own actions and are left out of the outline.
    if (e.rfind("click", 0) != 0 && e.rfind("select ", 0) != 0) outline.push_back(e);
  }
  EXPECT_THAT(outline,
              ElementsAre("shown f_Group: Programmgruppe anlegen", "closed f_Group",
                          "shell notify " + kOwnPrograms, "closed f_Aktion",
                          "selected f_Setup.TreeView1: 6 6. Shortcuts",
                          "shown f_more: Anwendungs-Einrichtung...", "closed f_more",
                          "selected f_Setup.TreeView1: 7 ZIEL",
                          Message("&Ja|&Nein", InstallSuccessText("C:\\Programme\\Demo", true)),
                          "answer &Ja",
                          "shell open C:\\Programme\\Demo\\DEMO.EXE in C:\\Programme\\Demo\\"));
  EXPECT_FALSE(step.wizard->Visible());
}

// The success text mentions write rights only to administrators on 2000, XP and NT 4; copy errors
// replace the question by an error box with OK alone, so no case starts the program.
TEST(ProgmanGroup, TheClosingMessageFitsTheOutcomeAndTheSystem) {
  struct Case {
    const char* what;
    sim::MachineDescription machine;
    bool errors;
    std::string script;
    std::string message;
  };
  const std::string path = "C:\\Programme\\Demo";
  const std::string withRights = Message("&Ja|&Nein", InstallSuccessText(path, true));
  const std::string plain = Message("&Ja|&Nein", InstallSuccessText(path, false));
  const Case cases[] = {
      {"XP, administrator", Machine(true), false, "click OK\nclick Ok\nanswer Nein\n", withRights},
      {"XP, no administrator", Machine(false), false, "click Ok\nanswer Nein\n", plain},
      {"2000, administrator", Machine(true, {2, 5, 0, 2195, ""}), false,
       "click OK\nclick Ok\nanswer Nein\n", withRights},
      {"NT 4, administrator", Machine(true, {2, 4, 0, 1381, ""}), false,
       "click OK\nclick Ok\nanswer Nein\n", withRights},
      {"NT 4, no administrator", Machine(false, {2, 4, 0, 1381, ""}), false,
       "click Ok\nanswer Nein\n", plain},
      // No programs folder on this machine: no group and no options, but the message.
      {"98", Machine(true, {1, 4, 10, 2222, " A"}), false, "answer Nein\n", plain},
      {"copy errors", Machine(true), true, "click OK\nclick Ok\nanswer OK\n",
       Message("OK", InstallErrorsText(path))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupStep step(c.machine);
    // Set before the step, as the copying would have left it.
    step.state().InstallErrors = c.errors;
    step.Run(c.script);
    EXPECT_THAT(step.events, Contains(c.message));
    EXPECT_THAT(step.events, Not(Contains(HasSubstr("shell open"))));
  }
}

// With Nein, or with Ja but no main program path, nothing is started.
TEST(ProgmanGroup, NothingIsStartedOnNeinOrWithoutAMainProgram) {
  for (const bool withProgram : {true, false}) {
    GroupStep step(Machine(false));
    if (!withProgram) step.state().MainProgramPath.clear();
    step.Run(std::string("click Ok\nanswer ") + (withProgram ? "Nein" : "Ja") + "\n");
    EXPECT_THAT(step.events, Not(Contains(HasSubstr("shell open"))));
  }
}

// The texts separate their parts with two CRs each, as the user reads them in the box.
TEST(FinalMessage, TextsAsTheUserReadsThem) {
  EXPECT_EQ(InstallErrorsText("C:\\Demo"),
            "Bei der Installation des Programmes in das Verzeichnis \r\rC:\\Demo\r\rsind Fehler "
            "aufgetreten!\r\rBitte wiederholen Sie die Installation.");
  EXPECT_EQ(
      InstallSuccessText("C:\\Demo", false),
      std::string("Das Programm wurde ordnungsgemäß im Verzeichnis \r\rC:\\Demo\r\rinstalliert!\r\r"
                  "Soll das Anwendungsprogramm jetzt gestartet werden?"_cp));
  EXPECT_EQ(InstallSuccessText("C:\\Demo", true),
            std::string(
                "Das Programm wurde ordnungsgemäß im Verzeichnis \r\rC:\\Demo\r\rinstalliert!\r\r"
                "Falls Sie das Programm für einen anderen Benutzer ohne Administratorenrechte "
                "installieren wollten, müssen Sie diesem Benutzer noch Schreib- und Leserechte für "
                "das Installationsverzeichnis verleihen, falls dieser noch nicht hierrüber verfügt."
                "\r\rSoll das Anwendungsprogramm jetzt gestartet werden?"_cp));
}

// Silent mode asks nothing: both single shortcuts are made, the running user's own profile is
// taken and recorded, and a beep ends the step as its last journal line.
TEST(ProgmanGroup, UnattendedBothShortcutsNoQuestionsAndABeepAtTheEnd) {
  GroupStep step;
  step.state().SilentMode = true;
  step.Run("");
  EXPECT_THAT(step.events, ElementsAre("shell notify " + kOwnPrograms,
                                       "selected f_Setup.TreeView1: 6 6. Shortcuts",
                                       "selected f_Setup.TreeView1: 7 ZIEL", "shell beep"));
  // The preselected profile is the running user's own.
  EXPECT_EQ(step.state().TargetProfileDir, kProfiles + "Benutzer1");
  EXPECT_EQ(step.Logged("BenutzerKonto", "UserName"), kProfiles + "Benutzer1");
  EXPECT_TRUE(step.files().FileExists(kOwn + "Desktop\\Demo.LNK"));
  EXPECT_TRUE(step.files().FileExists(kOwn + kStartMenu + "Demo.LNK"));
  // The options read as checked even though their dialog was never shown.
  EXPECT_TRUE(step.run.more->cbDesktop.Checked());
  EXPECT_TRUE(step.run.more->cbStartmenu.Checked());
}

// An error still shows its box in silent mode and waits for OK; the beep still comes after it.
TEST(ProgmanGroup, UnattendedTheErrorMessageStillWaitsForOk) {
  GroupStep step;
  step.state().SilentMode = true;
  step.state().InstallErrors = true;
  step.Run("answer OK\n");
  EXPECT_THAT(step.events, Contains(Message("OK", InstallErrorsText("C:\\Programme\\Demo"))));
  EXPECT_EQ(step.events.back(), "shell beep");
}

// Without a group name the silent step only records the profile already chosen and beeps, making
// no shortcut and no uninstall entry.
TEST(ProgmanGroup, WithoutAGroupNameOnlyTheProfileEntryAndTheBeep) {
  GroupStep step;
  step.state().GroupName.clear();
  step.state().SilentMode = true;
  step.state().TargetProfileDir = kProfiles + "Anna";
  step.Run("");
  EXPECT_THAT(step.events, ElementsAre("shell beep"));
  EXPECT_EQ(step.Logged("BenutzerKonto", "UserName"), kProfiles + "Anna");
  EXPECT_THAT(step.Shortcuts(), IsEmpty());
  EXPECT_THAT(step.RegistryFile(), Not(HasSubstr("deinstalieren")));

  // Not silent and with no profile chosen, the step does nothing at all and writes no log.
  GroupStep quiet;
  quiet.state().GroupName.clear();
  quiet.Run("");
  EXPECT_THAT(quiet.events, IsEmpty());
  EXPECT_FALSE(quiet.files().FileExists(kLog));
}

// Without Items the group folder is still made and the uninstall entry and beep follow, but no
// shortcut at all, not even on desktop or start menu.
TEST(ProgmanGroup, WithoutItemsNeitherSingleShortcutIsMadeAndTheRestFollows) {
  GroupStep step(
      Machine(true),
      "[General]\r\nName=Demo\r\n[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n");
  step.state().SilentMode = true;
  step.Run("");
  EXPECT_TRUE(step.files().DirectoryExists(kOwnPrograms + "\\Demo"));
  EXPECT_THAT(step.Shortcuts(), IsEmpty());
  EXPECT_THAT(step.RegistryFile(), HasSubstr("Demo deinstalieren"));
  EXPECT_EQ(step.events.back(), "shell beep");
}

TEST(ProgmanGroup, WithoutAProgramsFolderNoGroupNoOptionsButTheEntryAndTheMessage) {
  GroupStep step(Machine(false));
  fs::remove_all(step.run.s.machine.HostPath(kOwnPrograms));
  step.Run("answer Nein\n");
  EXPECT_THAT(step.events,
              ElementsAre("selected f_Setup.TreeView1: 7 ZIEL",
                          Message("&Ja|&Nein", InstallSuccessText("C:\\Programme\\Demo", false)),
                          "answer &Nein"));
  EXPECT_THAT(step.Shortcuts(), IsEmpty());
}

// A shortcut name with .. parts is refused while the other entry is made; a group name with ..
// parts gives no group, yet the entry still carries the name's last part.
TEST(ProgmanGroup, NamesWithPathPartsMakeNoShortcutOutsideTheirFolder) {
  // A shortcut name from the medium that reaches into the desktop makes no shortcut, there or
  // anywhere; the other entries are made as usual.
  GroupStep items(Machine(false),
                  "[Group]\r\nName=Demo\r\n[Items]\r\nDEMO.EXE=..\\..\\..\\Desktop\\Rechner\r\n"
                  "DEMO.HLP=Demo Hilfe\r\n");
  items.state().SilentMode = true;
  items.Run("");
  EXPECT_THAT(items.Shortcuts(),
              ElementsAre(items.HostRelative(kOwnPrograms + "\\Demo\\Demo Hilfe.LNK")));

  // A group name that leads out of the programs folder makes no group and no shortcut; the
  // uninstall entry and the closing message still follow.
  GroupStep group;
  group.state().SilentMode = true;
  group.state().GroupName = "..\\..\\Desktop";
  group.Run("");
  EXPECT_THAT(group.Shortcuts(), IsEmpty());
  EXPECT_THAT(group.RegistryFile(), HasSubstr("Desktop deinstalieren"));
}

// The uninstaller takes from the group only what the log names: the shortcuts this run made
// there, and those an earlier installation into the same folder recorded.
TEST(ProgmanGroup, TheLogNamesTheShortcutsMadeInTheGroup) {
  // An earlier log's items are kept and the new ones added unless already named: the earlier DEMO
  // makes the new Demo not appear again, and the gap between Item1 and Item3 does not end the
  // reading.
  const struct {
    const char* what;
    std::string earlierLog;
    std::vector<std::string> recorded;
  } cases[] = {
      {"a new installation", "", {"Demo", "Demo Hilfe"}},
      {"over an earlier one",
       "[GroupItems]\r\nItem1=Alt\r\nItem3=DEMO\r\n",
       {"Alt", "DEMO", "Demo Hilfe"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GroupStep step;
    step.state().SilentMode = true;
    if (!c.earlierLog.empty()) {
      // The earlier log is written before the step, as the earlier installation left it.
      step.files().CreateForWrite(kLog)->Write(c.earlierLog.data(), c.earlierLog.size());
    }
    step.Run("");
    EXPECT_EQ(GroupItemsOf(step.files(), kLog, ""), c.recorded);
  }
  // A shortcut that was not made is not named.
  GroupStep refused(Machine(false),
                    "[Group]\r\nName=Demo\r\n[Items]\r\nDEMO.EXE=..\\Autostart\\Demo\r\n");
  // The refused shortcut is neither made nor recorded, so the log lists no item.
  refused.state().SilentMode = true;
  refused.Run("");
  EXPECT_THAT(GroupItemsOf(refused.files(), kLog, ""), IsEmpty());
}

// Closing the options dialog counts as declining both single shortcuts, while the group shortcut
// is still made.
TEST(ProgmanGroup, ClosingTheOptionsDialogMakesNeitherSingleShortcut) {
  GroupStep step(Machine(false));
  step.Run("check cbDesktop\ncheck cbStartmenu\nclose\nanswer Nein\n");
  EXPECT_FALSE(step.files().FileExists(kOwn + "Desktop\\Demo.LNK"));
  EXPECT_FALSE(step.files().FileExists(kOwn + kStartMenu + "Demo.LNK"));
  EXPECT_TRUE(step.files().FileExists(kOwnPrograms + "\\Demo\\Demo.LNK"));
}

// The entry's display name is the group name with " deinstalieren", and the uninstaller path is
// quoted because it may contain blanks.
TEST(ProgmanGroup, TheUninstallEntryNamesTheGroupAndTheUninstaller) {
  GroupStep step;
  step.state().SilentMode = true;
  step.Run("");
  auto key = step.run.s.machine.platform().registry.OpenKey(RegistryRoot::kLocalMachine,
                                                            kUninstallKey, false);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadValue("DisplayName")->text, "Demo deinstalieren");
  EXPECT_EQ(key->ReadValue("UninstallString")->text, "\"C:\\Programme\\Demo\\Uninstal.exe\"");
}

TEST(ProgmanGroup, WithoutRightsTheEntryIsTheUsersOwnAndWithoutANameThereIsNone) {
  // A user without administrator rights may not write the machine's list; his own installation
  // is listed in his own, where Windows shows it to him.
  GroupStep noRights(Machine(false));
  noRights.state().SilentMode = true;
  noRights.Run("");
  // Checked on the file as a whole, since only the absence of the machine section matters.
  EXPECT_THAT(noRights.RegistryFile(),
              Not(HasSubstr("[HKEY_LOCAL_MACHINE\\" + std::string(kUninstallKey))));
  const auto own = noRights.run.s.machine.platform().registry.OpenKey(RegistryRoot::kCurrentUser,
                                                                      kUninstallKey, false);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->ReadValue("DisplayName")->text, "Demo deinstalieren");
  // Without a name of its own the values would land on the Uninstall key itself, where the
  // uninstaller never removes them.
  for (const char* name : {"", "\\", "\\\\\\"}) {
    // Start-menu folder names that are empty or only backslashes give no key name, and no entry is
    // written.
    GroupStep unnamed;
    unnamed.state().SilentMode = true;
    unnamed.state().StartMenuFolder = name;
    unnamed.Run("");
    EXPECT_THAT(unnamed.RegistryFile(), Not(HasSubstr("deinstalieren"))) << name;
  }
}

// The target folder C:\Fehlt does not exist, so writing the log fails; the error names the path in
// upper case and ends the step before the beep.
TEST(ProgmanGroup, ALogThatCannotBeWrittenEndsTheStepBeforeTheBeep) {
  GroupStep step;
  step.state().SilentMode = true;
  step.state().TargetDir = "C:\\Fehlt";
  // The script is set directly, as Run would catch only UserStop and let this SetupError escape.
  step.run.s.Script("");
  try {
    step.wizard->CreateProgmanGroup();
    ADD_FAILURE() << "no error";
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "Kann nicht nach C:\\FEHLT\\INSTALL1.LOG schreiben");
  }
  EXPECT_THAT(step.run.s.journal(), Not(Contains("shell beep")));
}

// Only the first equals sign divides file from name, so "Demo = Start" stays whole; a name of 300
// characters is cut to its first 255.
TEST(ItemEntry, SplitsAtTheFirstEqualsSignAndCutsTheNameAt255) {
  EXPECT_EQ(SplitItemEntry("DEMO.EXE=Demo = Start").file, "DEMO.EXE");
  EXPECT_EQ(SplitItemEntry("DEMO.EXE=Demo = Start").name, "Demo = Start");
  EXPECT_EQ(SplitItemEntry("BIN\\TOOL.EXE=Werkzeug").file, "BIN\\TOOL.EXE");
  const std::string longName(300, 'n');
  EXPECT_EQ(SplitItemEntry("A.EXE=" + longName).name, longName.substr(0, 255));
}

}  // namespace
}  // namespace setup
