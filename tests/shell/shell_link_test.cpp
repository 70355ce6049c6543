// One shortcut file, read back by an ordinary shortcut tool.
#include "shell/shell_link.h"

#include <gtest/gtest.h>

#include "support/shortcut_reader.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

// The desktop folder of the own profile; its 49 characters set how much filler the long-name case
// needs to reach a given length.
const std::string kDesktop = "C:\\Dokumente und Einstellungen\\Benutzer1\\Desktop\\";

TEST(ShellLink, TheShortcutStartsItsTargetInTheWorkingDirectoryWithItsDescription) {
  // The shortcut is read back through test::ReadShortcut, which needs lnkinfo, so the test is
  // skipped rather than failed where the tool is missing.
  if (!test::LnkinfoInstalled()) GTEST_SKIP() << "lnkinfo is not installed";
  test::TempMachine m;
  // The link name and the expected description both pass through _cp, so the bytes written and the
  // bytes compared are the same.
  const std::string link = kDesktop + std::string("Demo Übersicht.LNK"_cp);
  CreateShellLink(m.platform().shell, "C:\\Programme\\Demo\\DEMO.EXE", "Demo Übersicht"_cp, link,
                  "C:\\Programme\\Demo", 5);
  const auto info = test::ReadShortcut(m.HostPath(link));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->localPath, "C:\\Programme\\Demo\\DEMO.EXE");
  EXPECT_EQ(info->description, std::string("Demo Übersicht"_cp));
  EXPECT_EQ(info->workingDirectory, "C:\\Programme\\Demo");
  // The show command given as the last argument comes back unchanged.
  EXPECT_EQ(info->showCommand, 5);
}

TEST(ShellLink, AShortcutThatCannotBeWrittenIsMissingAndTheNextOneIsMade) {
  test::TempMachine m;
  Shell& shell = m.platform().shell;
  // C:\Fehlt is never created, so this write cannot succeed; CreateShellLink returns nothing, and
  // only the absence of the file is checked.
  const std::string missingFolder = "C:\\Fehlt\\Demo.LNK";
  CreateShellLink(shell, "C:\\Demo\\DEMO.EXE", "Demo", missingFolder, "C:\\Demo", 5);
  EXPECT_FALSE(m.platform().files.FileExists(missingFolder));

  // MAX_PATH with its terminator: 259 characters fit, 260 do not.
  const std::string fits = kDesktop + std::string(259 - kDesktop.size() - 4, 'x') + ".LNK";
  // Filler is 259 − 49 − 4 = 206 and 260 − 49 − 4 = 207 characters, the 4 being ".LNK", so the
  // names are 259 and 260 characters long.
  const std::string tooLong = kDesktop + std::string(260 - kDesktop.size() - 4, 'y') + ".LNK";
  ASSERT_EQ(fits.size(), 259u);
  // The refused name is tried first, to show that its failure does not stop the shortcut made
  // after it.
  CreateShellLink(shell, "C:\\Demo\\DEMO.EXE", "Demo", tooLong, "C:\\Demo", 5);
  CreateShellLink(shell, "C:\\Demo\\DEMO.EXE", "Demo", fits, "C:\\Demo", 5);
  EXPECT_FALSE(m.platform().files.FileExists(tooLong));
  EXPECT_TRUE(m.platform().files.FileExists(fits));
}

}  // namespace
}  // namespace setup
