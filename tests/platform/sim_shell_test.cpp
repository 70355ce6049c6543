/*
 * Tests the simulated shell of a test machine. Special-folder lookups come from the user's profile
 * and return "" while the folder is absent. Shortcuts are written as files that the host tool
 * lnkinfo can parse, and writing one fails for a missing folder or an overlong name.
 * Notifications, opens and beeps go to the machine's journal, while hidden starts are also kept in
 * their own list. Each test builds its own TempMachine, acts through platform().shell and checks
 * the effects through machine() or host files.
 */
#include "platform/sim/sim_shell.h"

#include <gtest/gtest.h>

#include "support/shortcut_reader.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"

namespace setup::sim {
namespace {

using test::CommandOutput;

TEST(SimShell, SpecialFoldersAreThoseOfTheUsersProfile) {
  test::TempMachine xp;
  EXPECT_EQ(xp.platform().shell.SpecialFolderPath(SpecialFolder::kPrograms),
            "C:\\Dokumente und Einstellungen\\Benutzer1\\Startmen\xFC\\Programme");
  EXPECT_EQ(xp.platform().shell.SpecialFolderPath(SpecialFolder::kDesktop),
            "C:\\Dokumente und Einstellungen\\Benutzer1\\Desktop");
  // A folder that does not exist cannot be looked up.
  test::TempMachine win98(test::DescriptionFor(1, 4, 10, " A"));
  EXPECT_EQ(win98.platform().shell.SpecialFolderPath(SpecialFolder::kStartMenu), "");
  // Making the folder after a failed lookup makes the same lookup succeed, so existence is checked
  // on each call.
  win98.platform().files.MakeDirectory("C:\\WINDOWS\\Startmen\xFC");
  EXPECT_EQ(win98.platform().shell.SpecialFolderPath(SpecialFolder::kStartMenu),
            "C:\\WINDOWS\\Startmen\xFC");
}

TEST(SimShell, ShortcutsAreFilesThatShortcutToolsRead) {
  test::TempMachine m;
  const ShortcutRequest request{"C:\\Programme\\Demo\\DEMO.EXE",
                                "Demo \xDC"
                                "bersicht",
                                "C:\\Dokumente und Einstellungen\\Benutzer1\\Desktop\\Demo.LNK",
                                "C:\\Programme\\Demo", 5};
  ASSERT_TRUE(m.platform().shell.WriteShortcut(request));
  const auto host = m.HostPath(request.linkFile);
  // Stderr is merged so that a failure of lnkinfo itself shows up in the assertion messages.
  const std::string info = CommandOutput("lnkinfo '" + host.string() + "' 2>&1");
  EXPECT_NE(info.find("C:\\Programme\\Demo\\DEMO.EXE"), std::string::npos) << info;
  // The description was given as the CP-1252 byte \xDC and is expected back as "Ü" in the tool's
  // output.
  EXPECT_NE(info.find("Demo Übersicht"), std::string::npos) << info;
  EXPECT_NE(info.find("Working directory"), std::string::npos) << info;
  EXPECT_NE(info.find(": C:\\Programme\\Demo\n"), std::string::npos) << info;
  // lnkinfo of Debian 12 does not show the show command, so read it from the header.
  const std::string bytes = m.GetFile(request.linkFile);
  ASSERT_GT(bytes.size(), 0x40u);
  // The request's show command 5 sits as a little-endian 32-bit value at offset 0x3C of the
  // header; the size check above keeps substr in range.
  EXPECT_EQ(bytes.substr(0x3C, 4), std::string("\x05\0\0\0", 4));
}

TEST(SimShell, NoShortcutWhereTheFolderIsMissingOrTheNameTooLong) {
  test::TempMachine m;
  ShortcutRequest request{"C:\\A\\a.exe", "A", "C:\\Fehlt\\A.LNK", "C:\\A", 5};
  EXPECT_FALSE(m.platform().shell.WriteShortcut(request));
  // The path is 3 + 260 + 4 = 267 characters long.
  request.linkFile = "C:\\" + std::string(260, 'x') + ".LNK";
  EXPECT_FALSE(m.platform().shell.WriteShortcut(request));
  // The same request with a link directly on C: succeeds, so both failures came from the link path
  // alone.
  request.linkFile = "C:\\A.LNK";
  EXPECT_TRUE(m.platform().shell.WriteShortcut(request));
}

TEST(SimShell, StartsNotificationsAndBeepsAreJournalled) {
  test::TempMachine m;
  Shell& shell = m.platform().shell;
  shell.NotifyFolderChanged("C:\\X");
  shell.OpenFile("C:\\A\\a.exe", "C:\\A");
  EXPECT_TRUE(shell.StartHidden("C:\\WINDOWS\\Temp\\$1.bat"));
  shell.Beep();
  const auto& entries = m.machine().journal().entries();
  // The hidden start counts as entry 2 but is checked through hiddenStarts rather than by its
  // text.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0], "shell notify C:\\X");
  EXPECT_EQ(entries[1], "shell open C:\\A\\a.exe in C:\\A");
  EXPECT_EQ(entries[3], "shell beep");
  ASSERT_EQ(m.machine().shell().hiddenStarts().size(), 1u);
  EXPECT_EQ(m.machine().shell().hiddenStarts()[0].commandLine, "C:\\WINDOWS\\Temp\\$1.bat");
  EXPECT_EQ(m.machine().shell().hiddenStarts()[0].currentDir, "D:\\");
}

}  // namespace
}  // namespace setup::sim
