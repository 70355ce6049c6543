// The uninstall window over an installed demo, created as the start-up creates it: main window
// (which loads the state from the log) and progress dialog first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ini_file.h"
#include "app/main_window.h"
#include "app/process_start.h"
#include "platform/sim/batch_interpreter.h"
#include "platform/sim/sim_machine.h"
#include "support/installed_demo.h"
#include "sys/cp1252.h"
#include "ui/screen_fixture.h"
#include "ui/timer.h"
#include "uninstall/logged_files.h"
#include "uninstall/progress_dialog.h"
#include "uninstall/remaining_log.h"
#include "uninstall/uninstall_form.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

class NoModeWindows final : public ModeWindows {
 public:
  std::unique_ptr<StartupDialogs> CreateDialogs(Tf_Setup&) override { return nullptr; }
  ModeWindow CreateInstallerWindow(Tf_Setup&) override { return {}; }
  ModeWindow CreateUninstallerWindow(Tf_Setup&) override { return {}; }
};

constexpr const char* kConfirm =
    "message confirmation \"Bestätigen\" [&Ja|&Nein]: Sind Sie sicher, daß Sie das Programm "
    "entfernen wollen?";
constexpr const char* kDone =
    "message information \"Information\" [OK]: Das Programm wurde "
    "deinstalliert!";

class UninstallRun {
 public:
  explicit UninstallRun(const test::DemoInstallation& demo = {}) : s(test::UninstallerMachine()) {
    test::InstallDemo(s.machine, demo);
    InitialiseProcessStart(s.machine.platform().system, state);
    main = ui::CreateForm<Tf_Setup>(s.app, state, modes);
    progress = ui::CreateForm<Tf_Progress>(s.app);
    uninstal = ui::CreateForm<Tf_Uninstal>(*main, *progress);
  }

  // Shows the window modally with `script`; true when the program ended at once.
  bool Run(const std::string& script) {
    s.Script(script);
    try {
      uninstal->ShowModal();
    } catch (const sim::ProcessExit&) {
      return true;
    }
    return false;
  }
  bool Exists(const std::string& path) {
    return files.FileExists(path) || files.DirectoryExists(path);
  }
  bool UninstallKey() {
    return s.machine.platform().registry.OpenKey(RegistryRoot::kLocalMachine,
                                                 std::string(test::kUninstallKeys) + "\\Demo",
                                                 false) != nullptr;
  }
  // The journal in UTF-8, as the expectations are written.
  std::vector<std::string> Journal() {
    std::vector<std::string> lines;
    for (const std::string& line : s.journal()) lines.push_back(Cp1252ToUtf8(line));
    return lines;
  }

  test::ScreenFixture s;
  NoModeWindows modes;
  SetupState state;
  ui::FormPtr<Tf_Setup> main;
  ui::FormPtr<Tf_Progress> progress;
  ui::FormPtr<Tf_Uninstal> uninstal;
  FileSystem& files = s.machine.platform().files;
};

TEST(UninstallWindow, ShowsTheRunningProgramsPath) {
  UninstallRun run;
  EXPECT_EQ(run.uninstal->Caption(), "Deinstallation");
  EXPECT_EQ(run.uninstal->lbInfo.Caption(), test::kDemoUninstaller);
  EXPECT_EQ(run.uninstal->Button1.Caption(), "&Weiter >>");
}

TEST(UninstallWindow, NoToTheQuestionChangesNothingAndBeendenEndsAtOnce) {
  UninstallRun run;
  EXPECT_TRUE(
      run.Run("click Weiter >>\nanswer Nein\nclick Weiter >>\nanswer Nein\n"
              "click Beenden\n"));
  EXPECT_TRUE(run.s.ScriptDone());
  for (const std::string& file : test::DemoFiles()) EXPECT_TRUE(run.files.FileExists(file)) << file;
  EXPECT_TRUE(run.UninstallKey());
  EXPECT_TRUE(run.Exists(test::ProgramsOf(test::kUserProfile) + "\\Demo"));
  const auto journal = run.Journal();
  EXPECT_THAT(journal, Not(Contains("shown f_Progress: Löschen")));
  EXPECT_THAT(journal, Not(Contains("closed f_Uninstal")));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(kConfirm)), 2);
}

TEST(UninstallWindow, YesRemovesTheInstallationAndAfterYesTheDirectory) {
  UninstallRun run;
  EXPECT_FALSE(run.Run("click Weiter >>\nanswer Ja\nclick Ja, Dateien löschen !!\nanswer OK\n"));
  EXPECT_TRUE(run.s.ScriptDone());

  for (const std::string& file : test::DemoFiles()) {
    if (file != "c:\\programme\\demo\\uninstal.exe") {
      EXPECT_FALSE(run.Exists(file)) << file;
    }
  }
  EXPECT_FALSE(run.Exists(test::kDemoUserFile));
  EXPECT_FALSE(run.Exists(test::kDemoLog));
  EXPECT_TRUE(run.Exists(test::kDemoUninstaller));  // still running
  EXPECT_FALSE(run.UninstallKey());
  EXPECT_FALSE(run.Exists(test::ProgramsOf(test::kUserProfile) + "\\Demo"));
  EXPECT_FALSE(run.Exists(test::DesktopOf(test::kUserProfile) + "\\Demo.LNK"));
  EXPECT_FALSE(run.Exists(test::StartMenuOf(test::kUserProfile) + "\\Demo.LNK"));
  EXPECT_FALSE(run.uninstal->Visible());
  EXPECT_FALSE(run.main->Visible());

  const auto journal = run.Journal();
  std::vector<std::string> steps;
  for (const std::string& line : journal) {
    if (line.rfind("selected f_Setup.TreeView1: ", 0) == 0) steps.push_back(line.substr(28));
  }
  // No step is marked between the start-up and the uninstallation's first step.
  EXPECT_THAT(steps,
              ElementsAre("0 START", "none", "1 1. Sicherheitsabfrage",
                          "2 2. Programmdateien löschen", "3 3. Abfrage Daten löschen", "4 ZIEL"));
  EXPECT_THAT(journal,
              IsSupersetOf(std::vector<std::string>{
                  "shown f_Progress: Löschen", "closed f_Progress",
                  "shown f_Ask: Sicherheitsabfrage!", std::string(kDone), "closed f_Uninstal"}));

  sim::FinishProgram(run.s.machine.machine());
  EXPECT_FALSE(run.Exists(test::kDemoDir));
}

TEST(UninstallWindow, ThreeFilesAdvanceTheGaugeToThreeAndWaitAboutTwoSeconds) {
  UninstallRun run(test::WithLogLines({"File1=c:\\programme\\demo\\demo.exe",
                                       "File2=c:\\programme\\demo\\demo.hlp",
                                       "File3=c:\\programme\\demo\\liesmich.txt"}));
  // A read-only file is not the uninstaller's to force; it stays for another run, so the
  // directory is not offered.
  run.files.SetAttributes("C:\\Programme\\Demo\\Liesmich.txt", attr::kReadOnly);
  const std::uint32_t start = run.s.Now();
  run.Run("click Weiter >>\nanswer Ja\nanswer OK\n");
  const std::uint32_t waited = run.s.Now() - start;
  EXPECT_GE(waited, 2100u);
  EXPECT_LT(waited, 2200u);

  Tf_Progress& progress = *run.progress;
  EXPECT_EQ(progress.Gauge1.MaxValue(), 3);
  EXPECT_EQ(progress.Gauge1.Progress(), 3);
  EXPECT_EQ(progress.Caption(), std::string("Löschen"_cp));
  EXPECT_FALSE(progress.Label2.Visible());
  EXPECT_FALSE(progress.pnTo.Visible());
  EXPECT_TRUE(progress.Label1.Visible());
  EXPECT_EQ(progress.pnFrom.Caption(), "c:\\programme\\demo\\liesmich.txt");
  EXPECT_FALSE(progress.Visible());

  EXPECT_FALSE(run.Exists("C:\\Programme\\Demo\\DEMO.EXE"));
  EXPECT_FALSE(run.Exists("C:\\Programme\\Demo\\DEMO.HLP"));
  EXPECT_TRUE(run.Exists("C:\\Programme\\Demo\\Liesmich.txt"));
  // The directory stays with the uninstaller and what the log did not name.
  EXPECT_TRUE(run.Exists(test::kDemoUninstaller));
  EXPECT_TRUE(run.Exists(test::kDemoUserFile));
  EXPECT_TRUE(run.s.machine.machine().shell().hiddenStarts().empty());
}

TEST(UninstallWindow, EveryFileEntryGoesWhateverItsNumber) {
  // File2 and File5 were skipped example files; counting File1 to File4 would miss File6.
  UninstallRun run(test::WithLogLines(
      {"File1=c:\\programme\\demo\\demo.exe", "File3=c:\\programme\\demo\\demo.hlp",
       "File4=c:\\programme\\demo\\liesmich.txt", "File6=c:\\windows\\demolib.dll"}));
  run.Run("click Weiter >>\nanswer Ja\nclick Nein, Dateien nicht löschen\nanswer OK\n");
  EXPECT_FALSE(run.Exists("C:\\Programme\\Demo\\DEMO.EXE"));
  EXPECT_FALSE(run.Exists("C:\\Programme\\Demo\\DEMO.HLP"));
  EXPECT_FALSE(run.Exists("C:\\Programme\\Demo\\Liesmich.txt"));
  EXPECT_FALSE(run.Exists("C:\\WINDOWS\\DEMOLIB.DLL"));
  EXPECT_EQ(run.progress->Gauge1.Progress(), 4);
}

TEST(UninstallWindow, WithoutFile1TheProgramDirectoryIsStillOffered) {
  // The installation skipped the first program file, so the log starts at File2.
  UninstallRun run(test::WithLogLines(
      {"File2=c:\\programme\\demo\\demo.hlp", "File3=c:\\programme\\demo\\liesmich.txt"}));
  run.Run("click Weiter >>\nanswer Ja\nclick Ja, Dateien löschen !!\nanswer OK\n");
  EXPECT_THAT(run.Journal(), Contains("shown f_Ask: Sicherheitsabfrage!"));
  sim::FinishProgram(run.s.machine.machine());
  EXPECT_FALSE(run.Exists(test::kDemoDir));
}

TEST(UninstallWindow, AWindowsListFileFirstInTheLogNeverMakesASystemFolderTheProgramDirectory) {
  // The main program was missing on the medium and skipped, so the log's lowest entry is the
  // Windows-list file: in system32, or in the Windows directory itself.
  for (const char* windowsFile :
       {"c:\\windows\\system32\\demolib.dll", "c:\\windows\\demolib.dll"}) {
    UninstallRun run(test::WithLogLines(
        {std::string("File2=") + windowsFile, "File3=c:\\programme\\demo\\uninstal.exe"}));
    run.s.machine.PutFile("C:\\WINDOWS\\system32\\kernel32.dll", "MZ system");
    run.s.machine.PutFile(windowsFile, "MZ demolib");
    run.Run("click Weiter >>\nanswer Ja\nclick Ja, Dateien löschen !!\nanswer OK\n");
    EXPECT_TRUE(run.s.ScriptDone()) << windowsFile;
    EXPECT_THAT(run.Journal(), Contains("shown f_Ask: Sicherheitsabfrage!")) << windowsFile;
    sim::FinishProgram(run.s.machine.machine());
    EXPECT_FALSE(run.Exists(windowsFile)) << windowsFile;
    EXPECT_TRUE(run.Exists("C:\\WINDOWS\\system32\\kernel32.dll")) << windowsFile;
    EXPECT_FALSE(run.Exists(test::kDemoUninstaller)) << windowsFile;
    EXPECT_FALSE(run.Exists(test::kDemoDir)) << windowsFile;
  }
}

TEST(UninstallWindow, ALoggedPathWithDotsIsResolvedAndItsRootRefused) {
  // "c:\programme\demo\.." is C:\Programme, the folder of every installed program.
  UninstallRun run(test::WithLogLines({"File1=c:\\programme\\demo\\..\\uninstal.exe"}));
  run.s.machine.PutFile("C:\\Programme\\Andere\\andere.exe", "MZ other");
  // No directory question in the script: one would stop the run.
  run.Run("click Weiter >>\nanswer Ja\nanswer OK\n");
  EXPECT_TRUE(run.s.ScriptDone());
  EXPECT_THAT(run.Journal(), Not(Contains("shown f_Ask: Sicherheitsabfrage!")));
  EXPECT_TRUE(run.Exists("C:\\Programme\\Andere\\andere.exe"));
  EXPECT_TRUE(run.s.machine.machine().shell().hiddenStarts().empty());
}

TEST(UninstallWindow, WithoutAStartMenuFolderEveryUninstallEntryStays) {
  test::DemoInstallation demo;
  demo.startMenuFolder = nullptr;
  UninstallRun run(demo);
  run.Run("click Weiter >>\nanswer Ja\nclick Nein, Dateien nicht löschen\nanswer OK\n");
  EXPECT_TRUE(run.UninstallKey());
  EXPECT_NE(
      run.s.machine.platform().registry.OpenKey(
          RegistryRoot::kLocalMachine, std::string(test::kUninstallKeys) + "\\Rechner", false),
      nullptr);
  EXPECT_EQ(run.state.StartMenuFolder, "");
}

TEST(UninstallWindow, TheProfileInTheLogGetsItsGroupAndShortcutsRemoved) {
  const std::string other = "C:\\Dokumente und Einstellungen\\Benutzer2";
  UninstallRun run(test::ForProfile(other));
  run.Run("click Weiter >>\nanswer Ja\nclick Nein, Dateien nicht löschen\nanswer OK\n");
  EXPECT_EQ(run.state.TargetProfileDir, other);
  EXPECT_FALSE(run.Exists(test::ProgramsOf(other) + "\\Demo"));
  EXPECT_FALSE(run.Exists(test::DesktopOf(other) + "\\Demo.LNK"));
  EXPECT_TRUE(run.Exists(test::ProgramsOf(test::kUserProfile) + "\\Demo"));
}

// Without a logged uninstaller the running one's folder is the program directory.
TEST(UninstallWindow, ALogWithoutFilesStillEndsWithItsMessageAndOffersTheUninstallersFolder) {
  UninstallRun run(test::WithLogLines({"Anzahl=0"}));
  run.Run("click Weiter >>\nanswer Ja\nclick Nein, Dateien nicht löschen\nanswer OK\n");
  EXPECT_TRUE(run.s.ScriptDone());
  EXPECT_THAT(run.Journal(), Contains("shown f_Ask: Sicherheitsabfrage!"));
  EXPECT_THAT(run.Journal(), Contains(std::string(kDone)));
  EXPECT_EQ(run.progress->Gauge1.MaxValue(), 0);
  EXPECT_TRUE(run.Exists(test::kDemoUserFile));
}

TEST(UninstallWindow, CancelDuringTheDeletionIsRecordedButStopsNothing) {
  UninstallRun run;
  // The user presses "Abbrechen" while the uninstaller waits after the first file.
  ui::Timer press(*run.progress, "press", 100, false);
  press.onTimer = [&] {
    press.SetEnabled(false);
    run.progress->bnEsc.Click();
  };
  press.SetEnabled(true);
  run.Run("click Weiter >>\nanswer Ja\nclick Nein, Dateien nicht löschen\nanswer OK\n");
  EXPECT_TRUE(run.progress->CancelRequested);
  EXPECT_EQ(run.progress->Gauge1.Progress(), 5);
  EXPECT_FALSE(run.Exists("C:\\WINDOWS\\DEMOLIB.DLL"));
  EXPECT_FALSE(run.UninstallKey());
}

// A logged file that cannot be removed (another program holds it open, or it is read-only)
// leaves the way back: the uninstall entry, the uninstaller and a log of exactly what is left,
// and no batch file that would take the uninstaller. A second run, once the file is free,
// removes the rest.
struct Blocked {
  const char* name;
  const char* file;  // as the log names it
  bool readOnly;     // else held open by a running program
};

class BlockedUninstall : public ::testing::TestWithParam<Blocked> {};

TEST_P(BlockedUninstall, KeepsTheWayBackAndASecondRunFinishes) {
  const Blocked& c = GetParam();
  UninstallRun run;
  sim::SimMachine& machine = run.s.machine.machine();
  const auto host = machine.paths().ToHost(machine.paths().Normalize(c.file, "C:\\"));
  ASSERT_TRUE(host);
  if (c.readOnly) {
    run.files.SetAttributes(c.file, attr::kReadOnly);
  } else {
    machine.SetLocked(*host, true);
  }
  const std::string log = test::kDemoLog;
  const std::string logBefore = run.s.machine.GetFile(log);
  run.Run("click Weiter >>\nanswer Ja\nanswer OK\n");

  EXPECT_TRUE(run.Exists(c.file));
  EXPECT_TRUE(run.Exists(test::kDemoUninstaller));
  EXPECT_TRUE(run.UninstallKey());
  EXPECT_TRUE(machine.shell().hiddenStarts().empty());
  EXPECT_TRUE(run.files.FindEntries("C:\\WINDOWS\\Temp\\$*.*").empty());
  // Not asked about the directory: its files are still the program's.
  EXPECT_THAT(run.Journal(), Not(Contains("shown f_Ask: Sicherheitsabfrage!")));
  // The user is told what stayed and how to finish, not that the program is gone.
  EXPECT_THAT(run.Journal(),
              Contains(HasSubstr("message warning \"Warnung\" [OK]: Das Programm konnte nicht "
                                 "vollständig deinstalliert werden. Diese Dateien konnten nicht "
                                 "gelöscht werden:\\r" +
                                 std::string(c.file) + "\\r")));
  EXPECT_THAT(run.Journal(), Not(Contains(HasSubstr("wurde deinstalliert!"))));
  EXPECT_THAT(LoggedFilesInOrder(ReadIniSection(run.files, log, kLoggedFilesSection)),
              ElementsAre(c.file, "c:\\programme\\demo\\uninstal.exe"));
  // The rest of the log reads as before: a second run finds the group, the entry and the user.
  EXPECT_EQ(run.s.machine.GetFile(log),
            RemainingLogText(logBefore, {c.file, "c:\\programme\\demo\\uninstal.exe"}));
  EXPECT_EQ(ReadIniValue(run.files, log, "StartMenu", "Folder", ""), "Demo");

  // The program has ended: the second run removes the rest and the uninstaller after itself.
  if (c.readOnly) {
    run.files.SetAttributes(c.file, 0);
  } else {
    machine.SetLocked(*host, false);
  }
  run.uninstal = ui::CreateForm<Tf_Uninstal>(*run.main, *run.progress);
  EXPECT_FALSE(run.Run("click Weiter >>\nanswer Ja\nclick Ja, Dateien löschen !!\nanswer OK\n"));
  EXPECT_FALSE(run.Exists(c.file));
  EXPECT_FALSE(run.UninstallKey());
  sim::FinishProgram(machine);
  EXPECT_FALSE(run.Exists(test::kDemoDir));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedUninstall,
    ::testing::Values(Blocked{"ProgramRunning", "c:\\programme\\demo\\demo.exe", false},
                      Blocked{"LibraryInUse", "c:\\windows\\demolib.dll", false},
                      Blocked{"ReadOnlyFile", "c:\\programme\\demo\\liesmich.txt", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemainingLogText, KeepsOnlyTheFilesLeftAndEveryOtherLine) {
  const struct {
    const char* name;
    const char* log;
    std::vector<std::string> remaining;
    const char* expected;
  } cases[] = {
      {"other sections and keys stay byte for byte",
       "[General]\r\nName=Demo\r\n[InstalledFiles]\r\nFile1=c:\\a.exe\r\n; note\r\n"
       "Count=2\r\nFile2=c:\\b.dll\r\n[Group]\r\nName=Demo\r\n",
       {"C:\\B.DLL"},
       "[General]\r\nName=Demo\r\n[InstalledFiles]\r\n; note\r\nCount=2\r\nFile2=c:\\b.dll\r\n"
       "[Group]\r\nName=Demo\r\n"},
      {"a key written twice: its later line would become its value",
       "[installedfiles]\nfile1=c:\\a.exe\nFILE1=c:\\b.dll\nFile02=\"c:\\b.dll\"\nFile2=c:\\a.exe",
       {"c:\\b.dll"},
       "[installedfiles]\nFile02=\"c:\\b.dll\"\n"},
      {"a second section of the name is not read and stays",
       "[InstalledFiles]\r\nFile1=c:\\a.exe\r\n[InstalledFiles]\r\nFile1=c:\\x.exe\r\n",
       {},
       "[InstalledFiles]\r\n[InstalledFiles]\r\nFile1=c:\\x.exe\r\n"},
      {"nothing left", "[InstalledFiles]\r\nFile1=c:\\a.exe\r\n", {}, "[InstalledFiles]\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemainingLogText(c.log, c.remaining), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace setup
