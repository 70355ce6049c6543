#include "uninstall/remove_program_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/batch_interpreter.h"
#include "platform/sim/sim_machine.h"
#include "sys/cp1252.h"
#include "ui/deployment_ui.h"
#include "ui/screen_fixture.h"
#include "uninstall/program_dir_guard.h"

namespace setup {
namespace {

using ::testing::HasSubstr;

TEST(IsRemovableProgramDir, RefusesWhatADamagedLogCouldName) {
  // Windows in C:\WINDOWS, profiles in C:\Dokumente und Einstellungen, temporary files in
  // C:\Temp\Setup, and a second program-files root that only the registry names.
  auto d = test::DescriptionFor(2, 5, 1);
  d.tempDir = "C:\\Temp\\Setup";
  test::TempMachine m(d);
  m.platform()
      .registry
      .OpenKey(RegistryRoot::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", true)
      ->WriteString("ProgramFilesDir", "D:\\Software");
  const struct {
    const char* dir;
    bool removable;
  } cases[] = {
      {"C:\\Programme\\Demo", true},
      {"c:\\programme\\demo\\", true},
      {"D:\\App", true},
      {"C:\\A", true},
      {"D:\\Software\\Demo", true},
      {"C:\\Temp\\Setup\\Demo", true},
      // Inside a profile, where the installer proposes a folder to a user without rights.
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Eigene Dateien\\Demo", true},
      {"", false},
      {"c", false},
      {"C:", false},
      {"C:\\", false},
      {"C:\\", false},
      {"D:\\", false},
      // The Windows directory, everything in it and every folder it lies in.
      {"c:\\windows", false},
      {"C:\\WINDOWS\\", false},
      {"C:\\WINDOWS\\System32", false},
      {"c:\\windows\\system32\\drivers\\etc", false},
      {"C:\\WINDOWS\\Demo", false},
      // Resolved before the test: these name a root, the Windows directory or Programme.
      {"C:\\Programme\\..", false},
      {"C:\\.\\.\\.", false},
      {"C:\\WINDOWS\\System32\\..", false},
      {"c:\\programme\\demo\\..", false},
      {"C:\\Programme\\Demo\\..\\..\\WINDOWS\\System32", false},
      // Program-files roots, by their usual names and as the registry names them.
      {"C:\\Programme", false},
      {"C:\\Program Files", false},
      {"E:\\Program Files (x86)", false},
      {"D:\\Software", false},
      // The profiles root, each profile folder and the user's own shell folders.
      {"C:\\Dokumente und Einstellungen", false},
      {"C:\\Dokumente und Einstellungen\\Benutzer1", false},
      {"C:\\Dokumente und Einstellungen\\Anna", false},
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Desktop", false},
      {"C:\\Users\\Anna", false},
      // The temporary directory and the folders it lies in.
      {"C:\\Temp\\Setup", false},
      {"C:\\Temp", false},
      // Not a full path: what it names depends on the current directory.
      {"Programme\\Demo", false},
      {"\\Programme\\Demo", false},
      {"C:Programme", false},
      // Network, administrative-share and device paths, whatever follows.
      {"\\server\\share", false},
      {"\\server\\share\\", false},
      {"\\server\\share\\Demo", false},
      {"\\host\\C$\\Programme\\Demo", false},
      {"\\?\\C:\\Programme\\Demo", false},
      {"\\.\\C:\\Programme\\Demo", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRemovableProgramDir(m.platform(), c.dir), c.removable) << c.dir;
  }
}

TEST(IsRemovableProgramDir, RefusesAFolderTheWindowsDirectoryLiesIn) {
  auto d = test::DescriptionFor(2, 5, 1);
  d.windowsDir = "C:\\Firma\\WINDOWS";
  test::TempMachine m(d);
  EXPECT_FALSE(IsRemovableProgramDir(m.platform(), "C:\\Firma"));
  EXPECT_FALSE(IsRemovableProgramDir(m.platform(), "c:\\firma\\windows"));
  EXPECT_TRUE(IsRemovableProgramDir(m.platform(), "C:\\Firma\\WIN"));
}

// The uninstaller C:\Prog\Uninstal.exe with its log, a hidden file, a read-only file and a
// subfolder, after the logged files are gone.
class RemoveProgramDirTest : public ::testing::Test {
 protected:
  static sim::MachineDescription Machine() {
    auto d = test::DescriptionFor(2, 5, 1);
    d.programPath = "C:\\Prog\\Uninstal.exe";
    return d;
  }
  void SetUp() override {
    s.machine.PutFile("C:\\Prog\\Uninstal.exe", "MZ");
    s.machine.PutFile("C:\\Prog\\INSTALL1.LOG", "[General]");
    s.machine.PutFile("C:\\Prog\\versteckt.dat", "h");
    s.machine.PutFile("C:\\Prog\\fest.txt", "r");
    s.machine.PutFile("C:\\Prog\\D\\Brief.txt", "b");
    files.SetAttributes("C:\\Prog\\versteckt.dat", attr::kHidden | attr::kSystem);
    files.SetAttributes("C:\\Prog\\fest.txt", attr::kReadOnly);
  }
  std::size_t BatchStarts() { return s.machine.machine().shell().hiddenStarts().size(); }
  bool Asked() {
    for (const std::string& line : s.journal()) {
      if (line.rfind("shown f_Ask", 0) == 0) return true;
    }
    return false;
  }

  test::ScreenFixture s{Machine()};
  FileSystem& files = s.machine.platform().files;
};

TEST_F(RemoveProgramDirTest, TheQuestionListsTheDirectoryThenItsEntriesThenTheSubfolders) {
  auto ask = CreateProgramDirQuestion(s.app, "C:\\Prog");
  EXPECT_EQ(ask->Caption(), "Sicherheitsabfrage!");
  EXPECT_EQ(ask->lbInfo.Caption(),
            std::string("Soll das Programmverzeichnis C:\\Prog vollständig, d.h. mit evtl. von "
                        "Ihnen angelegten Unterverzeichnissen und Dateien, gelöscht werden?"_cp));
  EXPECT_EQ(ask->lbFiles.Items(),
            (std::vector<std::string>{"C:\\Prog", "C:\\Prog\\D", "C:\\Prog\\fest.txt",
                                      "C:\\Prog\\INSTALL1.LOG", "C:\\Prog\\Uninstal.exe",
                                      "C:\\Prog\\versteckt.dat", "C:\\Prog\\D\\Brief.txt"}));
  // Centred on the 1024 × 768 screen.
  EXPECT_EQ(ask->Left(), (1024 - ask->Width()) / 2);
  EXPECT_EQ(ask->Top(), (768 - ask->Height()) / 2);
}

TEST_F(RemoveProgramDirTest, NoOrTheCloseBoxLeavesEverything) {
  for (const char* script : {"click Nein, Dateien nicht löschen", "close"}) {
    s.Script(script);
    RemoveProgramDir(s.app, "C:\\Prog");
    EXPECT_TRUE(s.ScriptDone()) << script;
    EXPECT_TRUE(files.FileExists("C:\\Prog\\D\\Brief.txt")) << script;
    EXPECT_TRUE(files.FileExists("C:\\Prog\\fest.txt")) << script;
    EXPECT_EQ(BatchStarts(), 0u) << script;
  }
  EXPECT_TRUE(files.FindEntries("C:\\WINDOWS\\Temp\\$*.*").empty());
}

TEST_F(RemoveProgramDirTest, YesDeletesTheTreeNowAndTheUninstallerOnceItHasEnded) {
  s.Script("click Ja, Dateien löschen !!");
  RemoveProgramDir(s.app, "C:\\Prog");
  EXPECT_FALSE(files.FileExists("C:\\Prog\\fest.txt"));
  EXPECT_FALSE(files.FileExists("C:\\Prog\\versteckt.dat"));
  EXPECT_FALSE(files.DirectoryExists("C:\\Prog\\D"));
  EXPECT_TRUE(files.FileExists("C:\\Prog\\Uninstal.exe"));
  ASSERT_EQ(BatchStarts(), 1u);
  EXPECT_EQ(s.machine.machine().shell().hiddenStarts()[0].currentDir, "C:\\");

  sim::FinishProgram(s.machine.machine());
  EXPECT_FALSE(files.DirectoryExists("C:\\Prog"));
  // Nothing is left in the temporary folder: neither the batch file nor the empty file that
  // reserved its name.
  EXPECT_TRUE(files.FindEntries("C:\\WINDOWS\\Temp\\$*.*").empty());
}

TEST_F(RemoveProgramDirTest, ARefusedDirectoryIsNeitherOfferedNorTouched) {
  s.machine.PutFile("C:\\Wichtig.txt", "w");
  // No script: a question would stop the test.
  for (const char* dir :
       {"", "C:\\", "C:\\Prog\\..", "C:\\WINDOWS", "C:\\WINDOWS\\System32", "c:"}) {
    RemoveProgramDir(s.app, dir);
    EXPECT_FALSE(Asked()) << dir;
    EXPECT_EQ(BatchStarts(), 0u) << dir;
  }
  EXPECT_TRUE(files.FileExists("C:\\Wichtig.txt"));
  EXPECT_TRUE(files.FileExists("C:\\Prog\\D\\Brief.txt"));
}

// Where the shell keeps the user's folders beyond the desktop and the start menu, as Windows
// records them: the running user's "Shell Folders" and "User Shell Folders" (a redirected folder
// and a value with %USERPROFILE%) and all users' ones.
void WriteShellFolders(Platform& platform) {
  const std::string explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
  const std::string profile = "C:\\Dokumente und Einstellungen\\Benutzer1";
  auto user =
      platform.registry.OpenKey(RegistryRoot::kCurrentUser, explorer + "Shell Folders", true);
  ASSERT_TRUE(user);
  user->WriteString("Personal", profile + "\\Eigene Dateien");
  user->WriteString("My Pictures", profile + "\\Eigene Dateien\\Eigene Bilder");
  user->WriteString("AppData", profile + "\\Anwendungsdaten");
  user->WriteString("Favorites", profile + "\\Favoriten");
  user->WriteString("{374DE290-123F-4565-9164-39C4925E467B}", profile + "\\Downloads");
  auto redirected =
      platform.registry.OpenKey(RegistryRoot::kCurrentUser, explorer + "User Shell Folders", true);
  ASSERT_TRUE(redirected);
  redirected->WriteString("My Music", "%USERPROFILE%\\Musik");
  redirected->WriteString("My Video", "D:\\Filme");
  auto common =
      platform.registry.OpenKey(RegistryRoot::kLocalMachine, explorer + "Shell Folders", true);
  ASSERT_TRUE(common);
  common->WriteString("Common Documents", "C:\\Dokumente und Einstellungen\\All Users\\Dokumente");
  common->WriteString("Common AppData",
                      "C:\\Dokumente und Einstellungen\\All Users\\Anwendungsdaten");
}

TEST(IsRemovableProgramDir, RefusesEveryShellFolderOfEveryProfile) {
  test::TempMachine m(test::DescriptionFor(2, 5, 1));
  WriteShellFolders(m.platform());
  // A second profile, whose registry is not loaded: its folders lie where the user's lie.
  m.PutFile("C:\\Dokumente und Einstellungen\\Anna\\ntuser.dat", "");
  const struct {
    const char* dir;
    bool removable;
  } cases[] = {
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Eigene Dateien", false},
      {"c:\\dokumente und einstellungen\\benutzer1\\eigene dateien\\", false},
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Eigene Dateien\\Eigene Bilder", false},
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Anwendungsdaten", false},
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Favoriten", false},
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Downloads", false},
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Musik", false},
      {"D:\\Filme", false},
      {"D:\\Filme\\..", false},
      {"C:\\Dokumente und Einstellungen\\Anna\\Eigene Dateien", false},
      {"C:\\Dokumente und Einstellungen\\ANNA\\Eigene Dateien\\Eigene Bilder", false},
      {"C:\\Dokumente und Einstellungen\\Anna\\Downloads", false},
      {"C:\\Dokumente und Einstellungen\\Anna\\Startmenü\\Programme", false},
      {"C:\\Dokumente und Einstellungen\\All Users\\Dokumente", false},
      {"C:\\Dokumente und Einstellungen\\All Users\\Anwendungsdaten", false},
      {"C:\\Dokumente und Einstellungen\\All Users\\Desktop", false},
      // Folders of the user's own inside them, and others in a profile, may go.
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Eigene Dateien\\Demo", true},
      {"C:\\Dokumente und Einstellungen\\Anna\\Eigene Dateien\\Demo", true},
      {"C:\\Dokumente und Einstellungen\\Benutzer1\\Demo", true},
      {"D:\\Filme\\Demo", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRemovableProgramDir(m.platform(), Utf8ToCp1252(c.dir)), c.removable) << c.dir;
  }
}

// An uninstaller in C:\Firma\Werkzeuge\Demo after its logged files are gone, run quietly; C:\Firma
// holds another program's folder unless the case makes it new.
struct QuietRemoval {
  const char* name;
  std::vector<std::string> created;  // the log's record of the folders the installation made
  bool purge;
  bool userFile;  // the user's own file in the program directory
  bool directoryGoes;
  bool userFileStays;
  bool werkzeugeGoes;  // C:\Firma\Werkzeuge, empty once the program directory has gone
};

class QuietRemovalTest : public ::testing::TestWithParam<QuietRemoval> {};

TEST_P(QuietRemovalTest, TakesOnlyWhatTheInstallationMade) {
  const QuietRemoval& c = GetParam();
  auto d = test::DescriptionFor(2, 5, 1);
  d.programPath = "C:\\Firma\\Werkzeuge\\Demo\\Uninstal.exe";
  test::ScreenFixture s(d);
  FileSystem& files = s.machine.platform().files;
  s.machine.PutFile("C:\\Firma\\Werkzeuge\\Demo\\Uninstal.exe", "MZ");
  s.machine.PutFile("C:\\Firma\\Werkzeuge\\Demo\\INSTALL1.LOG", "[General]");
  s.machine.PutFile("C:\\Firma\\Anderes\\Programm.exe", "MZ");
  if (c.userFile) s.machine.PutFile("C:\\Firma\\Werkzeuge\\Demo\\Daten\\Brief.txt", "b");
  DeploymentOptions options;
  options.quiet = true;
  options.purge = c.purge;
  Platform& machine = s.machine.platform();
  Deployment deployment(options, files, machine.system);
  // As a quiet run sees the screen: nothing reaches it, every question gets its quiet answer.
  ui::DeploymentUi quietUi(machine.ui, deployment);
  Platform platform{machine.files, machine.registry, machine.system, machine.shell, quietUi};
  ui::Application app(platform, platform.ui, MessagePump(platform));
  app.SetDeployment(deployment);

  RemoveProgramDir(app, "C:\\Firma\\Werkzeuge\\Demo",
                   FoldersOf(files, "C:\\Firma\\Werkzeuge\\Demo", c.created));
  EXPECT_FALSE(files.FileExists("C:\\Firma\\Werkzeuge\\Demo\\INSTALL1.LOG"));
  sim::FinishProgram(s.machine.machine());

  EXPECT_FALSE(files.FileExists("C:\\Firma\\Werkzeuge\\Demo\\Uninstal.exe"));
  EXPECT_EQ(files.DirectoryExists("C:\\Firma\\Werkzeuge\\Demo"), !c.directoryGoes);
  if (c.userFile) {
    EXPECT_EQ(files.FileExists("C:\\Firma\\Werkzeuge\\Demo\\Daten\\Brief.txt"), c.userFileStays);
  }
  EXPECT_EQ(files.DirectoryExists("C:\\Firma\\Werkzeuge"), !c.werkzeugeGoes);
  // Never a folder that holds something else, whatever the record says.
  EXPECT_TRUE(files.FileExists("C:\\Firma\\Anderes\\Programm.exe"));
  // Nothing is left in the temporary folder.
  EXPECT_TRUE(files.FindEntries("C:\\WINDOWS\\Temp\\*.*").size() <= 2u);
}

const std::vector<std::string> kAllMade = {"C:\\Firma\\Werkzeuge", "C:\\Firma\\Werkzeuge\\Demo"};

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietRemovalTest,
    ::testing::Values(
        // A folder that was there before keeps the user's files, /PURGE or not.
        QuietRemoval{"ExistingFolderPurged", {}, true, true, false, true, false},
        QuietRemoval{"ExistingFolderEmptied", {}, false, false, false, true, false},
        // A folder the installation made goes whole with /PURGE, and the empty one above it.
        QuietRemoval{"MadeFolderPurged", kAllMade, true, true, true, false, true},
        QuietRemoval{"MadeFolderEmptied", kAllMade, false, false, true, true, true},
        QuietRemoval{"MadeFolderWithUserFiles", kAllMade, false, true, false, true, false},
        // Only the program directory was new: the folder above it was there before.
        QuietRemoval{"OnlyTheProgramDirectoryMade",
                     {"C:\\Firma\\Werkzeuge\\Demo"},
                     true,
                     true,
                     true,
                     false,
                     false},
        // A record naming other folders, or one spelt otherwise, names nothing of this one's.
        QuietRemoval{"RecordOfOtherFolders",
                     {"C:\\Firma\\Anderes", "C:\\Firma\\Werkzeuge\\Demo2", "D:\\Demo"},
                     true,
                     true,
                     false,
                     true,
                     false},
        QuietRemoval{"RecordInAnotherCase",
                     {"c:\\firma\\werkzeuge", "c:\\FIRMA\\werkzeuge\\demo\\"},
                     true,
                     true,
                     true,
                     false,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup
