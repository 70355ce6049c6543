// The copying run: which entries of the two lists are installed where, how the log numbers
// them when files are skipped or fail, and how the wizard ends the run or stays after a log
// that cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ini_file.h"
#include "install/install_run.h"
#include "sys/cp1252.h"
#include "wizard/wizard_fixture.h"

namespace setup {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

// Four program entries and one for the Windows directory. RunOnPath puts every one of these names
// on the medium except FEHLT.TXT, so that entry is the missing file. Counting the uninstaller, the
// bar has six steps, which is the MaxValue the first test expects.
constexpr const char* kNumberedLst =
    "[General]\r\nName=Demo\r\ndefaultPath=C:\\Ziel\r\n"
    "[programfiles]\r\n1=PROG.EX_\r\n2=HILFE.HL_\r\n3=Beispiel.hd_\r\n4=FEHLT.TXT\r\n"
    "[Windows]\r\n1=SYS.DL_\r\n";

// A wizard on the "Path" page of a medium with `setupLst` and the files it names.
struct RunOnPath {
  explicit RunOnPath(const char* setupLst) : run({}, Medium(setupLst)) {
    w = &run.CreateWizard();
    w->bnInstalClick();
    w->bnInstalClick();
    w->bnjaClick();
    for (const char* name : {"PROG.EX_", "HILFE.HL_", "Beispiel.hd_", "SYS.DL_"}) {
      // Not really compressed: every expansion would fail. Written compressed in the scenarios.
      run.s.machine.PutFile(std::string("D:\\") + name, "");
    }
    // The tests find these bytes again as Uninstal.exe in the target directory, so this file is
    // what the run installs as the uninstaller.
    run.s.machine.PutFile("D:\\Setup.exe", "MZ setup");
    run.s.machine.platform().files.MakeDirectory("C:\\Ziel");
  }
  static test::MediumFiles Medium(const char* setupLst) {
    test::MediumFiles m;
    m.setupLst = setupLst;
    return m;
  }
  // Built again on each call from the wizard's panels and gauge, so it must only be called once
  // the constructor has set w. InstallFiles takes it together with the main form, nb1 and
  // edPathName.
  Installation Copying() { return {run.s.app, run.state, {*w, w->pnFrom, w->pnTo, w->Gauge1}}; }
  // Each entry comes back as one string of the form FileN=path. N is the step of the bar and the
  // path is in lower case, and the tests compare these strings whole.
  std::vector<std::string> Logged() {
    return ReadIniSection(run.s.machine.platform().files, "C:\\Ziel\\install1.log",
                          "InstalledFiles");
  }

  test::WizardRun run;
  Tf_Aktion* w = nullptr;
};

TEST(InstallRun, NumbersTheLogByTheBarLeavingGapsForSkippedAndFailedFiles) {
  // The two cases differ by one question. With Beispiel.hdb already in the target, its entry is
  // passed over without asking and the user's data stays, so four Neins are needed. Without it,
  // its failed expansion asks too, so five are needed. Either way steps one to five install
  // nothing, and the uninstaller is logged as File6.
  struct Case {
    const char* name;
    bool examplesThere;  // Beispiel.hdb in the target before
    const char* script;
    std::vector<std::string> logged;
  };
  // Every expansion fails (the medium's files are empty) and is skipped with Nein, as is the
  // missing FEHLT.TXT; only the program itself is installed.
  const Case cases[] = {
      {"example file skipped",
       true,
       "answer Nein\nanswer Nein\nanswer Nein\nanswer Nein\n",
       {"File6=c:\\ziel\\uninstal.exe"}},
      {"example file failed",
       false,
       "answer Nein\nanswer Nein\nanswer Nein\nanswer Nein\nanswer Nein\n",
       {"File6=c:\\ziel\\uninstal.exe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOnPath r(kNumberedLst);
    if (c.examplesThere) r.run.s.machine.PutFile("C:\\Ziel\\Beispiel.hdb", "Daten des Anwenders");
    // The path is typed with a trailing backslash. TargetDir keeps it, while the logged paths show
    // a single separator.
    r.w->edPathName.SetText("C:\\Ziel\\");
    r.run.s.Script(c.script);
    Installation copying = r.Copying();
    InstallFiles(copying, *r.run.main, r.w->nb1, r.w->edPathName);
    EXPECT_TRUE(r.run.s.ScriptDone());
    EXPECT_THAT(r.Logged(), ElementsAreArray(c.logged));
    EXPECT_EQ(r.w->Gauge1.MaxValue(), 6);
    // The bar runs to its end even though only one of its six steps installed a file.
    EXPECT_EQ(r.w->Gauge1.Progress(), 6);
    EXPECT_EQ(r.run.state.TargetDir, "C:\\Ziel\\");
    // Taken from entry 1, PROG.EX_ with its last letter restored, even though that expansion
    // failed.
    EXPECT_EQ(r.run.state.MainProgramPath, "C:\\Ziel\\PROG.EXE");
    EXPECT_EQ(r.run.state.GroupName, "Gruppex");
    EXPECT_EQ(r.w->nb1.ActivePage(), "CopyInfo");
    EXPECT_EQ(r.run.main->TreeView1.Selected(), 5);
    if (c.examplesThere) {
      EXPECT_EQ(r.run.s.machine.GetFile("C:\\Ziel\\Beispiel.hdb"), "Daten des Anwenders");
    }
  }
}

TEST(InstallRun, CopiesByNumberIntoTargetAndWindowsDirectory) {
  // The entries are written out of order (2 before 1) but are copied and logged by number. The
  // Windows entry comes after the program files, and the uninstaller comes last.
  RunOnPath r(
      "[General]\r\nName=Demo\r\n[Group]\r\nName=Gruppe A\r\n"
      "[programfiles]\r\n2=B.TXT\r\n1=A.TXT\r\n[Windows]\r\n1=W.TXT\r\n");
  // Each file holds its own name, so the check below shows which source reached C:\WINDOWS.
  for (const char* name : {"A.TXT", "B.TXT", "W.TXT"})
    r.run.s.machine.PutFile(std::string("D:\\") + name, name);
  r.w->edPathName.SetText("C:\\Ziel");
  Installation copying = r.Copying();
  InstallFiles(copying, *r.run.main, r.w->nb1, r.w->edPathName);
  EXPECT_THAT(r.Logged(),
              ElementsAreArray({"File1=c:\\ziel\\a.txt", "File2=c:\\ziel\\b.txt",
                                "File3=c:\\windows\\w.txt", "File4=c:\\ziel\\uninstal.exe"}));
  EXPECT_EQ(r.run.s.machine.GetFile("C:\\WINDOWS\\W.TXT"), "W.TXT");
  EXPECT_EQ(r.run.s.machine.GetFile("C:\\Ziel\\Uninstal.exe"), "MZ setup");
  // Entry 1 gives the main program path, not the first line of the section.
  EXPECT_EQ(r.run.state.MainProgramPath, "C:\\Ziel\\A.TXT");
  EXPECT_EQ(r.run.state.GroupName, "Gruppe A");
}

TEST(InstallRun, WithoutProgramFilesOnlyTheProgramIsCopied) {
  RunOnPath r("[General]\r\nName=Demo\r\n");
  // Without [programfiles] the run leaves this value as it was, and the bar has the uninstaller as
  // its only step.
  r.run.state.MainProgramPath = "vorher";
  r.w->edPathName.SetText("C:\\Ziel");
  Installation copying = r.Copying();
  InstallFiles(copying, *r.run.main, r.w->nb1, r.w->edPathName);
  EXPECT_THAT(r.Logged(), ElementsAreArray({"File1=c:\\ziel\\uninstal.exe"}));
  EXPECT_EQ(r.w->Gauge1.MaxValue(), 1);
  EXPECT_EQ(r.run.state.MainProgramPath, "vorher");
}

TEST(InstallRun, FertigInstallsThenRunsTheGroupStepAndClosesTheWizard) {
  RunOnPath r("[General]\r\nName=Demo\r\n[Group]\r\nName=Demo\r\n[programfiles]\r\n1=A.TXT\r\n");
  r.run.s.machine.PutFile("D:\\A.TXT", "a");
  r.w->Show();
  // C:\Ziel\Neu does not exist yet. Finding the uninstaller in it afterwards shows that the run
  // made the directory.
  r.w->edPathName.SetText("C:\\Ziel\\Neu");
  // The group step asks for the user who gets the group, for the two shortcuts, and reports
  // the end.
  r.run.s.Script("click OK\nclick Ok\nanswer Nein");
  r.w->bnInstal.Click();
  EXPECT_TRUE(r.run.s.ScriptDone());
  const auto& journal = r.run.s.journal();
  // The journal lists events in order. The CopyInfo page must therefore come before the first
  // f_more window, so the group step follows the copying.
  const auto copied = std::find(journal.begin(), journal.end(), "page f_Aktion.nb1: CopyInfo");
  const auto options = std::find_if(journal.begin(), journal.end(), [](const std::string& line) {
    return line.starts_with("shown f_more");
  });
  EXPECT_LT(copied, options);
  EXPECT_EQ(r.run.s.machine.GetFile("C:\\Ziel\\Neu\\Uninstal.exe"), "MZ setup");
  EXPECT_FALSE(r.w->Visible());
}

TEST(InstallRun, ALogThatCannotBeWrittenEndsTheRunAndLeavesTheWizardOnTheCopyPage) {
  RunOnPath r("[General]\r\nName=Demo\r\n[programfiles]\r\n1=A.TXT\r\n2=B.TXT\r\n");
  r.run.s.machine.PutFile("D:\\A.TXT", "a");
  r.run.s.machine.PutFile("D:\\B.TXT", "b");
  // A directory with the log's name makes writing the log fail. The message names the path in
  // upper case.
  r.run.s.machine.platform().files.MakeDirectory("C:\\Ziel\\INSTALL1.LOG");
  r.w->Show();
  r.w->edPathName.SetText("C:\\Ziel");
  r.run.s.Script("answer OK");
  r.w->bnInstal.Click();
  EXPECT_TRUE(r.run.s.ScriptDone());
  EXPECT_THAT(r.run.s.journal(),
              Contains("message error \"Setup\" [OK]: Kann nicht nach C:\\ZIEL\\INSTALL1.LOG "
                       "schreiben."));
  // A.TXT was copied before the failed log write ended the run, so B.TXT and the uninstaller never
  // follow.
  EXPECT_TRUE(r.run.s.machine.platform().files.FileExists("C:\\Ziel\\A.TXT"));
  EXPECT_FALSE(r.run.s.machine.platform().files.FileExists("C:\\Ziel\\B.TXT"));
  EXPECT_FALSE(r.run.s.machine.platform().files.FileExists("C:\\Ziel\\Uninstal.exe"));
  EXPECT_THAT(r.run.s.journal(), Not(Contains(::testing::StartsWith("shown f_more"))));
  EXPECT_TRUE(r.w->Visible());
  EXPECT_EQ(r.w->nb1.ActivePage(), "CopyInfo");
  // Next on the copy page changes nothing.
  r.w->bnInstal.Click();
  EXPECT_EQ(r.w->nb1.ActivePage(), "CopyInfo");
  EXPECT_FALSE(r.run.s.machine.platform().files.FileExists("C:\\Ziel\\B.TXT"));
}

}  // namespace
}  // namespace setup
