// The uninstall entry, the program group and the shortcuts, removed from an installed demo.
#include "uninstall/group_removal.h"

#include <gtest/gtest.h>

#include "support/installed_demo.h"
#include "sys/cp1252.h"
#include "uninstall/uninstall_entry.h"

namespace setup {
namespace {

using test::DesktopOf;
using test::kUserProfile;
using test::ProgramsOf;
using test::StartMenuOf;

constexpr const char* kOtherProfile = "C:\\Dokumente und Einstellungen\\Benutzer2";

class GroupRemovalTest : public ::testing::Test {
 protected:
  void Install(const test::DemoInstallation& demo = {}) {
    test::InstallDemo(m, demo);
    state.GroupName = demo.groupName;
    state.LinkName = "Demo";
    state.TargetProfileDir = demo.targetProfileDir;
  }
  bool Exists(const std::string& path) {
    return files.FileExists(path) || files.DirectoryExists(path);
  }
  // The demo's group and its two shortcuts in `profile`.
  bool GroupIn(const std::string& profile) { return Exists(ProgramsOf(profile) + "\\Demo"); }
  bool ShortcutsIn(const std::string& profile) {
    return Exists(StartMenuOf(profile) + "\\Demo.LNK") && Exists(DesktopOf(profile) + "\\Demo.LNK");
  }
  bool OthersIntact(const std::string& profile) {
    return Exists(ProgramsOf(profile) + std::string("\\Zubehör\\Rechner.LNK"_cp)) &&
           Exists(DesktopOf(profile) + "\\Rechner.LNK");
  }
  const std::vector<std::string>& journal() { return m.machine().journal().entries(); }

  test::TempMachine m{test::UninstallerMachine()};
  FileSystem& files = m.platform().files;
  SetupState state;
};

TEST_F(GroupRemovalTest, TheRunningUsersGroupAndShortcutsGo) {
  Install();
  RemoveGroupAndShortcuts(m.platform(), state);
  EXPECT_FALSE(GroupIn(kUserProfile));
  EXPECT_FALSE(Exists(StartMenuOf(kUserProfile) + "\\Demo.LNK"));
  EXPECT_FALSE(Exists(DesktopOf(kUserProfile) + "\\Demo.LNK"));
  EXPECT_TRUE(OthersIntact(kUserProfile));
  EXPECT_EQ(journal().back(), "shell notify " + DesktopOf(kUserProfile));
}

TEST_F(GroupRemovalTest, WithAChosenProfileOnlyThatProfilesGroupAndShortcutsGo) {
  Install(test::ForProfile(kOtherProfile));
  RemoveGroupAndShortcuts(m.platform(), state);
  EXPECT_FALSE(GroupIn(kOtherProfile));
  EXPECT_FALSE(Exists(StartMenuOf(kOtherProfile) + "\\Demo.LNK"));
  EXPECT_FALSE(Exists(DesktopOf(kOtherProfile) + "\\Demo.LNK"));
  EXPECT_TRUE(OthersIntact(kOtherProfile));
  EXPECT_TRUE(GroupIn(kUserProfile));
  EXPECT_TRUE(ShortcutsIn(kUserProfile));
  // The shell hears of the desktop the shortcut went from, not of the running user's own.
  EXPECT_EQ(journal().back(), "shell notify " + DesktopOf(kOtherProfile));
}

TEST(GroupRemoval, TheGroupNameDecidesWhatGoes) {
  const struct {
    std::string groupName;
    bool shortcutsGo;
  } cases[] = {
      // Without a group nothing is removed, not even the desktop shortcut.
      {"", false},
      // Names from a damaged log that lead out of the programs folder remove no folder.
      {"..", true},
      {".", true},
      {"Demo\\..\\..", true},
      // Stays below the programs folder, but names another program's group.
      {std::string("Demo\\..\\Zubehör"_cp), true},
      {std::string("Zubehör\\."_cp), true},
  };
  for (const auto& c : cases) {
    test::TempMachine fresh{test::UninstallerMachine()};
    test::InstallDemo(fresh);
    SetupState s;
    s.GroupName = c.groupName;
    s.LinkName = "Demo";
    RemoveGroupAndShortcuts(fresh.platform(), s);
    FileSystem& f = fresh.platform().files;
    EXPECT_TRUE(f.DirectoryExists(ProgramsOf(kUserProfile) + "\\Demo")) << c.groupName;
    EXPECT_TRUE(f.FileExists(ProgramsOf(kUserProfile) + std::string("\\Zubehör\\Rechner.LNK"_cp)))
        << c.groupName;
    EXPECT_EQ(!f.FileExists(DesktopOf(kUserProfile) + "\\Demo.LNK"), c.shortcutsGo) << c.groupName;
    EXPECT_EQ(!f.FileExists(StartMenuOf(kUserProfile) + "\\Demo.LNK"), c.shortcutsGo)
        << c.groupName;
  }
}

TEST_F(GroupRemovalTest, ALinkNameWithPathPartsDeletesNoOtherShortcut) {
  // From the start menu, "..\Desktop\Rechner" is another program's desktop shortcut.
  for (const char* link :
       {"..\\Desktop\\Rechner", "..\\..\\Benutzer1\\Desktop\\Rechner",
        "C:\\Dokumente und Einstellungen\\Benutzer1\\Desktop\\Rechner", "../Desktop/Rechner"}) {
    test::TempMachine fresh{test::UninstallerMachine()};
    test::InstallDemo(fresh);
    SetupState s;
    s.GroupName = "Demo";
    s.LinkName = link;
    RemoveGroupAndShortcuts(fresh.platform(), s);
    FileSystem& f = fresh.platform().files;
    EXPECT_TRUE(f.FileExists(DesktopOf(kUserProfile) + "\\Rechner.LNK")) << link;
    EXPECT_FALSE(f.DirectoryExists(ProgramsOf(kUserProfile) + "\\Demo")) << link;
  }
}

TEST_F(GroupRemovalTest, WithoutALinkNameNoShortcutGoes) {
  Install();
  m.PutFile(DesktopOf(kUserProfile) + "\\.LNK", "a file of the user's");
  state.LinkName = "";
  RemoveGroupAndShortcuts(m.platform(), state);
  EXPECT_FALSE(GroupIn(kUserProfile));
  EXPECT_TRUE(ShortcutsIn(kUserProfile));
  EXPECT_TRUE(Exists(DesktopOf(kUserProfile) + "\\.LNK"));
}

// A shell whose programs folder is not "Programme" below the start menu, as on an English system.
class EnglishProgramsShell final : public Shell {
 public:
  explicit EnglishProgramsShell(Shell& inner) : inner_(inner) {}
  std::string SpecialFolderPath(SpecialFolder folder) override {
    if (folder == SpecialFolder::kPrograms) return StartMenuOf(kUserProfile) + "\\Programs";
    return inner_.SpecialFolderPath(folder);
  }
  bool WriteShortcut(const ShortcutRequest& s) override { return inner_.WriteShortcut(s); }
  void NotifyFolderChanged(const std::string& f) override { inner_.NotifyFolderChanged(f); }
  void OpenFile(const std::string& f, const std::string& d) override { inner_.OpenFile(f, d); }
  bool StartHidden(const std::string& c) override { return inner_.StartHidden(c); }
  void Beep() override { inner_.Beep(); }

 private:
  Shell& inner_;
};

TEST_F(GroupRemovalTest, TheGroupGoesFromThePlatformsProgramsFolderWhateverItsName) {
  Install();
  m.PutFile(StartMenuOf(kUserProfile) + "\\Programs\\Demo\\Demo.LNK", "[a shortcut file]");
  Platform& p = m.platform();
  EnglishProgramsShell shell(p.shell);
  Platform english{p.files, p.registry, p.system, shell, p.ui};
  RemoveGroupAndShortcuts(english, state);
  EXPECT_FALSE(Exists(StartMenuOf(kUserProfile) + "\\Programs\\Demo"));
}

TEST(RemoveUninstallEntry, DeletesTheNamedKeyAndNeverTheListOfAllPrograms) {
  const struct {
    const char* startMenuFolder;
    bool demoGoes;
  } cases[] = {
      {"Demo", true}, {"DEMO", true},  {"", false},
      {"\\", false},  {"\\\\", false}, {"Rechner2", false},
  };
  for (const auto& c : cases) {
    test::TempMachine m{test::UninstallerMachine()};
    test::InstallDemo(m);
    Registry& registry = m.platform().registry;
    EXPECT_EQ(RemoveUninstallEntry(registry, c.startMenuFolder), c.demoGoes) << c.startMenuFolder;
    const std::string keys = test::kUninstallKeys;
    EXPECT_EQ(registry.OpenKey(RegistryRoot::kLocalMachine, keys + "\\Demo", false) == nullptr,
              c.demoGoes)
        << c.startMenuFolder;
    EXPECT_EQ(
        registry.OpenKey(RegistryRoot::kLocalMachine, keys + "\\Demo\\Zusatz", false) == nullptr,
        c.demoGoes)
        << c.startMenuFolder;
    EXPECT_NE(registry.OpenKey(RegistryRoot::kLocalMachine, keys + "\\Rechner", false), nullptr)
        << c.startMenuFolder;
  }
}

}  // namespace
}  // namespace setup
