#include "uninstall/remove_program_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/posix/batch_interpreter.h"
#include "sys/cp1252.h"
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
      {"C:\\\\", false},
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
      {"\\\\server\\share", false},
      {"\\\\server\\share\\", false},
      {"\\\\server\\share\\Demo", false},
      {"\\\\host\\C$\\Programme\\Demo", false},
      {"\\\\?\\C:\\Programme\\Demo", false},
      {"\\\\.\\C:\\Programme\\Demo", false},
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
  // Only the empty file that reserved the batch file's name is left in the temporary folder.
  const auto left = files.FindEntries("C:\\WINDOWS\\Temp\\$*.*");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_THAT(left[0].name, HasSubstr(".tmp"));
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

}  // namespace
}  // namespace setup
