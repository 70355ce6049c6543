#include "uninstall/self_delete.h"

#include <gtest/gtest.h>

#include "platform/sim/batch_interpreter.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"
#include "uninstall/dir_tree.h"

namespace setup {
namespace {

TEST(SelfDeleteBatchText, FiveCrLfLinesWithEveryPathQuoted) {
  EXPECT_EQ(SelfDeleteBatchText("C:\\Prog\\Uninstal.exe", "C:\\TEMP\\$1A.bat"),
            ":label1\r\n"
            "del \"C:\\Prog\\Uninstal.exe\"\r\n"
            "if exist \"C:\\Prog\\Uninstal.exe\" goto label1\r\n"
            "rmdir \"C:\\Prog\"\r\n"
            "del \"C:\\TEMP\\$1A.bat\"\r\n");
}

// The whole removal of an uninstalled program's folder, as it happens on Windows: the tree goes
// at once except the running program, which the batch removes after the program has ended.
TEST(SelfDeletion, ProgramAndFolderAreGoneOnceTheProgramHasEnded) {
  auto d = test::DescriptionFor(2, 5, 1);
  d.programPath = "C:\\Prog\\Uninstal.exe";
  // A temporary folder with blanks, as in a real profile.
  d.tempDir = "C:\\Dokumente und Einstellungen\\Benutzer1\\Lokale Einstellungen\\Temp";
  test::TempMachine m(d);
  FileSystem& files = m.platform().files;
  m.PutFile("C:\\Prog\\Uninstal.exe", "MZ");
  m.PutFile("C:\\Prog\\install1.log", "[General]");
  m.PutFile("C:\\Prog\\D\\data.txt", "x");
  files.SetAttributes("C:\\Prog\\Uninstal.exe", attr::kReadOnly);
  m.PutFile("C:\\Dokumente", "a file an unquoted del would hit");
  m.PutFile("C:\\und", "another one");

  DeleteDirTree(files, "C:\\Prog");
  EXPECT_TRUE(files.FileExists("C:\\Prog\\Uninstal.exe"));
  EXPECT_FALSE(files.FileExists("C:\\Prog\\install1.log"));
  EXPECT_FALSE(files.DirectoryExists("C:\\Prog\\D"));

  const std::string batch = StartSelfDeletion(m.platform());
  const std::string temp = d.tempDir + "\\$";
  ASSERT_EQ(batch.substr(0, temp.size()), temp);
  EXPECT_EQ(batch.substr(batch.size() - 4), ".bat");
  EXPECT_EQ(m.GetFile(batch),
            ":label1\r\n"
            "del \"C:\\Prog\\Uninstal.exe\"\r\n"
            "if exist \"C:\\Prog\\Uninstal.exe\" goto label1\r\n"
            "rmdir \"C:\\Prog\"\r\n"
            "del \"" +
                batch + "\"\r\n");
  EXPECT_EQ(m.machine().currentDir, "C:\\");
  // The command line is quoted too: the system would first look for "C:\Dokumente" + ".exe".
  ASSERT_EQ(m.machine().shell().hiddenStarts().size(), 1u);
  EXPECT_EQ(m.machine().shell().hiddenStarts()[0].commandLine, "\"" + batch + "\"");
  EXPECT_EQ(files.GetAttributes("C:\\Prog\\Uninstal.exe"), attr::kNormal);
  EXPECT_TRUE(files.FileExists("C:\\Prog\\Uninstal.exe"));  // still running

  sim::FinishProgram(m.machine());
  EXPECT_FALSE(files.DirectoryExists("C:\\Prog"));
  EXPECT_FALSE(files.FileExists(batch));
  EXPECT_EQ(m.GetFile("C:\\Dokumente"), "a file an unquoted del would hit");
  EXPECT_TRUE(files.FileExists("C:\\und"));
  // The empty file that reserved the unique name went as soon as the batch file was written.
  std::string reserved = batch;
  reserved.replace(reserved.size() - 3, 3, "tmp");
  EXPECT_FALSE(files.FileExists(reserved));
  EXPECT_TRUE(files.FindEntries(d.tempDir + "\\$*.*").empty());
}

// The command interpreter reads batch files in the OEM code page, where "ü" is 0x81 and the
// Windows-1252 byte 0xFC is another letter: the folder would stay.
TEST(SelfDeletion, AFolderWithAnUmlautIsNamedInTheOemCodePage) {
  for (int codePage : {850, 437}) {
    auto d = test::DescriptionFor(2, 5, 1);
    d.programPath = "C:\\Programme\\Müller\\Uninstal.exe";  // UTF-8, as Windows holds it
    d.oemCodePage = codePage;
    test::TempMachine m(d);
    m.PutFile("C:\\Programme\\Müller\\Uninstal.exe"_cp, "MZ");
    const std::string batch = StartSelfDeletion(m.platform());
    ASSERT_FALSE(batch.empty()) << codePage;
    EXPECT_NE(m.GetFile(batch).find("rmdir \"C:\\Programme\\M\x81ller\"\r\n"), std::string::npos)
        << codePage;
    sim::FinishProgram(m.machine());
    EXPECT_FALSE(m.platform().files.DirectoryExists(std::string("C:\\Programme\\Müller"_cp)))
        << codePage;
    EXPECT_FALSE(m.platform().files.FileExists(batch)) << codePage;
  }
}

TEST(SelfDeletion, APathTheOemCodePageCannotNameStartsNoBatch) {
  // Neither code page 850 nor 437 has the euro sign.
  auto d = test::DescriptionFor(2, 5, 1);
  d.programPath = "C:\\Programme\\Euro €\\Uninstal.exe";  // UTF-8, as Windows holds it
  test::TempMachine m(d);
  m.PutFile("C:\\Programme\\Euro €\\Uninstal.exe"_cp, "MZ");
  EXPECT_EQ(StartSelfDeletion(m.platform()), "");
  EXPECT_TRUE(m.machine().shell().hiddenStarts().empty());
  EXPECT_TRUE(m.platform().files.FindEntries(d.tempDir + "\\*.bat").empty());
}

TEST(SelfDeletion, AnUnquotedBatchPathWouldDeleteOtherFiles) {
  // Why the batch file's path is quoted: the command interpreter splits it at the blanks.
  test::TempMachine m;
  m.PutFile("C:\\Dokumente", "victim");
  m.PutFile("C:\\Dokumente und Einstellungen\\x.bat",
            "del C:\\Dokumente und Einstellungen\\x.bat\r\n");
  sim::RunBatchFile(m.machine(), "C:\\Dokumente und Einstellungen\\x.bat", "C:\\");
  EXPECT_FALSE(m.platform().files.FileExists("C:\\Dokumente"));
  EXPECT_TRUE(m.platform().files.FileExists("C:\\Dokumente und Einstellungen\\x.bat"));
}

TEST(SelfDeletion, NoBatchIsStartedWhenItCannotBeWritten) {
  auto d = test::DescriptionFor(2, 5, 1);
  d.administrator = false;
  d.protectedDirs = {d.tempDir};
  test::TempMachine m(d);
  EXPECT_EQ(StartSelfDeletion(m.platform()), "");
  EXPECT_TRUE(m.machine().shell().hiddenStarts().empty());
}

}  // namespace
}  // namespace setup
