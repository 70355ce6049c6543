/*
 * Checks how the uninstall log's file section is read. LoggedFilesInOrder keeps only File<number>
 * entries and returns their values in numeric order. ProgramDirOf chooses the folder to remove
 * from the logged files, using the running uninstaller's folder when no logged uninstaller outside
 * the Windows directory is found.
 */
#include "uninstall/logged_files.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"

namespace setup {
namespace {

using Paths = std::vector<std::string>;

TEST(LoggedFilesInOrder, EveryFileEntryByItsNumber) {
  const struct {
    const char* what;
    Paths section;
    Paths expected;
  } cases[] = {
      {"in order", {"File1=a", "File2=b", "File3=c"}, {"a", "b", "c"}},
      // A skipped example file leaves File2 free; the last entry must not be lost.
      {"with a gap", {"File1=a", "File3=c", "File4=d"}, {"a", "c", "d"}},
      {"by number, not by text or file order", {"File10=j", "File9=i", "File1=a"}, {"a", "i", "j"}},
      {"any letter case and leading zeros", {"FILE2=b", "file01=a"}, {"a", "b"}},
      {"numbers beyond any integer", {"File99999999999999999999999=z", "File2=b"}, {"b", "z"}},
      {"only File<number> keys", {"Name=x", "File=y", "File1a=z", "Datei1=w", "File1=a"}, {"a"}},
      {"the value after the first equals sign", {"File1=c:\\a=b.txt"}, {"c:\\a=b.txt"}},
      {"an empty section", {}, {}},
  };
  // An empty section gives an empty list.
  for (const auto& c : cases) EXPECT_EQ(LoggedFilesInOrder(c.section), c.expected) << c.what;
}

TEST(ProgramDirOf, TheLoggedUninstallersFolderElseTheRunningOnes) {
  test::TempMachine m;
  // The trailing backslash is dropped in the result, as the fallback cases show.
  const std::string source = "C:\\Programme\\Demo\\";
  const struct {
    const char* what;
    Paths logged;
    const char* expected;
  } cases[] = {
      {"the uninstaller's folder, not the first file's",
       {"c:\\programme\\demo\\hilfe\\demo.hlp", "c:\\programme\\demo\\uninstal.exe"},
       "c:\\programme\\demo"},
      // The program file was skipped: the first entry is a Windows-list file in system32.
      {"never a folder the first Windows-list file lies in",
       {"c:\\windows\\system32\\demolib.dll", "c:\\programme\\demo\\uninstal.exe"},
       "c:\\programme\\demo"},
      {"never an uninstaller in the Windows directory",
       {"c:\\windows\\system32\\Uninstal.exe", "c:\\windows\\uninstal.exe",
        "d:\\app\\UNINSTAL.EXE"},
       "d:\\app"},
      {"without a logged uninstaller, the running one's folder",
       {"c:\\windows\\demolib.dll", "c:\\programme\\demo\\demo.exe"},
       "C:\\Programme\\Demo"},
      {"an empty log", {}, "C:\\Programme\\Demo"},
      // ".." is resolved here, so the guard and the question see what the system would delete.
      {"normalised", {"c:\\programme\\demo\\..\\uninstal.exe"}, "C:\\programme"},
      {"a root stays a root for the guard to refuse", {"c:\\uninstal.exe"}, "c:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramDirOf(m.platform().files, c.logged, source), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace setup
