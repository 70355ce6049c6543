/*
 * Tests the 32-bit program view of a 64-bit machine. RedirectedPath sends the system folder below
 * a given Windows directory to SysWOW64, but leaves shared subfolders, lookalike paths and
 * SysWOW64 itself as they are, and maps Sysnative back to System32. RedirectedKey moves
 * local-machine Software keys below WOW6432Node. The last test works through the machine's
 * registry and file system, for both a 32-bit and a 64-bit machine, and looks at the backing store
 * and the host folders.
 */
#include "platform/sim/wow64_view.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"

namespace setup::sim {
namespace {

TEST(Wow64View, TheSystemFolderOfA32BitProgramIsSysWow64) {
  // Each case pairs a path a 32-bit program names with the path it actually reaches.
  const struct {
    const char* path;
    const char* seen;
  } cases[] = {
      {"C:\\WINDOWS\\System32", "C:\\WINDOWS\\SysWOW64"},
      {"C:\\WINDOWS\\system32\\DEMOLIB.DLL", "C:\\WINDOWS\\SysWOW64\\DEMOLIB.DLL"},
      {"c:\\windows\\SYSTEM32\\de-DE\\x.mui", "C:\\WINDOWS\\SysWOW64\\de-DE\\x.mui"},
      // Shared by programs of both kinds.
      {"C:\\WINDOWS\\System32\\drivers\\etc\\hosts", "C:\\WINDOWS\\System32\\drivers\\etc\\hosts"},
      {"C:\\WINDOWS\\System32\\spool\\x", "C:\\WINDOWS\\System32\\spool\\x"},
      {"C:\\WINDOWS\\System32\\catroot2", "C:\\WINDOWS\\System32\\catroot2"},
      // Not shared: only the folder etc of drivers is.
      {"C:\\WINDOWS\\System32\\drivers\\x.sys", "C:\\WINDOWS\\SysWOW64\\drivers\\x.sys"},
      // The way to the real system folder.
      {"C:\\WINDOWS\\Sysnative\\cmd.exe", "C:\\WINDOWS\\System32\\cmd.exe"},
      // Not the system folder.
      {"C:\\WINDOWS\\System32x\\a", "C:\\WINDOWS\\System32x\\a"},
      {"C:\\WINDOWS\\System", "C:\\WINDOWS\\System"},
      {"C:\\Programme\\Demo\\System32", "C:\\Programme\\Demo\\System32"},
      {"C:\\WINDOWS\\SysWOW64\\a", "C:\\WINDOWS\\SysWOW64\\a"},
  };
  for (const auto& c : cases) {
    // The match ignores case, and the prefix comes back in the argument's spelling:
    // "c:\windows\SYSTEM32\de-DE\x.mui" becomes "C:\WINDOWS\SysWOW64\de-DE\x.mui", with the rest
    // keeping its case.
    EXPECT_EQ(RedirectedPath(c.path, "C:\\WINDOWS"), c.seen) << c.path;
  }
  // A trailing separator on the Windows directory does not double the backslash in the result.
  EXPECT_EQ(RedirectedPath("D:\\WINNT\\System32\\a", "D:\\WINNT\\"), "D:\\WINNT\\SysWOW64\\a");
}

TEST(Wow64View, TheMachinesSoftwareKeysOfA32BitProgramLieBelowWow6432Node) {
  const struct {
    RegistryRoot root;
    const char* path;
    const char* seen;
  } cases[] = {
      {RegistryRoot::kLocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo",
       "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo"},
      {RegistryRoot::kLocalMachine, "SOFTWARE\\Firma", "SOFTWARE\\WOW6432Node\\Firma"},
      {RegistryRoot::kLocalMachine, "Software\\Wow6432Node\\Firma", "Software\\Wow6432Node\\Firma"},
      {RegistryRoot::kLocalMachine, "Software", "Software"},
      {RegistryRoot::kLocalMachine, "System\\CurrentControlSet", "System\\CurrentControlSet"},
      {RegistryRoot::kLocalMachine, "Softwares\\X", "Softwares\\X"},
      {RegistryRoot::kCurrentUser, "Software\\Firma", "Software\\Firma"},
  };
  // The Software segment keeps its spelling, for example "SOFTWARE\Firma" becomes
  // "SOFTWARE\WOW6432Node\Firma". A node that is already there, in any case, is not nested again.
  for (const auto& c : cases) EXPECT_EQ(RedirectedKey(c.root, c.path), c.seen) << c.path;
}

// Through the machine's own interfaces: what the program writes and reads on a 64-bit machine
// lands in the 32-bit view, and the view is found again; a 32-bit machine has no such view.
TEST(Wow64View, TheMachineShowsTheProgramItsView) {
  for (const bool windows64 : {false, true}) {
    test::TempMachine m;
    // Changing the description of the opened machine is enough to switch the view that the
    // following calls use.
    m.machine().description().windows64 = windows64;
    Registry& reg = m.platform().registry;
    {
      // The key lives in its own block so that it is released before the store is inspected.
      auto key = reg.OpenKey(RegistryRoot::kLocalMachine, "Software\\Firma\\Demo", true);
      ASSERT_TRUE(key);
      ASSERT_TRUE(key->WriteString("Pfad", "C:\\Demo"));
    }
    RegistryStore& store = m.machine().registry();
    EXPECT_EQ(store.KeyExists(RegistryRoot::kLocalMachine, "Software\\WOW6432Node\\Firma\\Demo"),
              windows64);
    EXPECT_EQ(store.KeyExists(RegistryRoot::kLocalMachine, "Software\\Firma\\Demo"), !windows64);
    // Opening through the same view finds the key on both kinds of machine, wherever it was
    // stored.
    EXPECT_TRUE(reg.OpenKey(RegistryRoot::kLocalMachine, "Software\\Firma\\Demo", false));
    EXPECT_TRUE(reg.DeleteKeyTree(RegistryRoot::kLocalMachine, "Software\\Firma"));
    // Deleting the tree through the view also removes the redirected node on a 64-bit machine.
    EXPECT_FALSE(store.KeyExists(RegistryRoot::kLocalMachine, "Software\\WOW6432Node\\Firma"));

    FileSystem& files = m.platform().files;
    ASSERT_TRUE(files.MakeDirectory("C:\\WINDOWS\\System32"));
    auto file = files.CreateForWrite("C:\\WINDOWS\\System32\\demo.dll");
    ASSERT_TRUE(file && file->Write("MZ", 2) && file->Close());
    EXPECT_TRUE(files.FileExists("C:\\WINDOWS\\System32\\demo.dll"));
    // Sysnative maps to the real System32, where the file never lands on a 64-bit machine.
    EXPECT_FALSE(files.FileExists("C:\\WINDOWS\\Sysnative\\demo.dll"));
    const std::string host = windows64 ? "WINDOWS/SysWOW64/demo.dll" : "WINDOWS/System32/demo.dll";
    // The host folder under drive_c shows where the write really landed.
    EXPECT_TRUE(std::filesystem::exists(m.machine().dir() / "drive_c" / host)) << host;
  }
}

}  // namespace
}  // namespace setup::sim
