// The uninstall entry, the program group and the shortcuts, removed from an installed demo.
#include "uninstall/group_removal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/group_items.h"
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
// The demo group's two shortcuts, as its log records them.
const std::vector<std::string> kDemoItems = {"Demo", "Demo Hilfe"};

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
  RemoveGroupAndShortcuts(m.platform(), state, kDemoItems);
  EXPECT_FALSE(GroupIn(kUserProfile));
  EXPECT_FALSE(Exists(StartMenuOf(kUserProfile) + "\\Demo.LNK"));
  EXPECT_FALSE(Exists(DesktopOf(kUserProfile) + "\\Demo.LNK"));
  EXPECT_TRUE(OthersIntact(kUserProfile));
  EXPECT_EQ(journal().back(), "shell notify " + DesktopOf(kUserProfile));
}

TEST_F(GroupRemovalTest, WithAChosenProfileOnlyThatProfilesGroupAndShortcutsGo) {
  Install(test::ForProfile(kOtherProfile));
  RemoveGroupAndShortcuts(m.platform(), state, kDemoItems);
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
    RemoveGroupAndShortcuts(fresh.platform(), s, kDemoItems);
    FileSystem& f = fresh.platform().files;
    EXPECT_TRUE(f.DirectoryExists(ProgramsOf(kUserProfile) + "\\Demo")) << c.groupName;
    EXPECT_TRUE(f.FileExists(ProgramsOf(kUserProfile) + std::string("\\Zubehör\\Rechner.LNK"_cp)))
        << c.groupName;
    EXPECT_EQ(!f.FileExists(DesktopOf(kUserProfile) + "\\Demo.LNK"), c.shortcutsGo) << c.groupName;
    EXPECT_EQ(!f.FileExists(StartMenuOf(kUserProfile) + "\\Demo.LNK"), c.shortcutsGo)
        << c.groupName;
  }
}

// The group may be a folder the installation shares with other programs or the system: only
// the shortcuts it made there go, and the folder only when they were all it held and it is no
// startup folder of any profile.
TEST(GroupRemoval, OnlyTheInstallationsOwnShortcutsLeaveTheGroup) {
  const std::string autostart = "Autostart";
  const struct {
    std::string group;
    std::string profile;                // empty: the running user's
    std::vector<std::string> recorded;  // the log's [GroupItems]; none: an older log
    std::vector<std::string> others;    // in the group before, not the installation's
    std::vector<std::string> leftOfOurs;
    bool folderGoes;
  } cases[] = {
      {"Demo", "", kDemoItems, {}, {}, true},
      {"Demo", "", {"DEMO", "demo hilfe"}, {}, {}, true},
      // A group that other programs share.
      {"Zubehör"_cp, "", kDemoItems, {"Rechner.LNK", "Spiele\\Solitär.LNK"_cp}, {}, false},
      {"Zubehör"_cp, "", kDemoItems, {"desktop.ini"}, {}, false},
      // The startup folder, named as on a German XP, stays even when it has become empty.
      {autostart, "", kDemoItems, {"Virenscanner.LNK"}, {}, false},
      {autostart, "", kDemoItems, {}, {}, false},
      {"AUTOSTART", "", kDemoItems, {}, {}, false},
      {autostart, kOtherProfile, kDemoItems, {}, {}, false},
      // An older log names none: only the shortcut under the program's name is known to be ours.
      {"Demo", "", {}, {}, {"Demo Hilfe"}, false},
      {"Zubehör"_cp, "", {}, {"Rechner.LNK"}, {"Demo Hilfe"}, false},
      // A damaged log's names reach no other folder.
      {"Demo", "", {"..\\Zubehör\\Rechner"_cp, "Demo", "Demo Hilfe"}, {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group + " " + c.profile);
    test::TempMachine m{test::UninstallerMachine()};
    test::DemoInstallation demo;
    demo.groupName = c.group;
    demo.targetProfileDir = c.profile;
    demo.groupItems = c.recorded;
    test::InstallDemo(m, demo);
    // The running user's startup folder, as the shell registers it.
    m.platform()
        .registry
        .OpenKey(RegistryRoot::kCurrentUser,
                 "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", true)
        ->WriteString("Startup", ProgramsOf(kUserProfile) + "\\" + autostart);
    const std::string group =
        ProgramsOf(c.profile.empty() ? kUserProfile : c.profile) + "\\" + c.group;
    for (const char* ours : {"Demo.LNK", "Demo Hilfe.LNK"}) {
      m.PutFile(group + "\\" + ours, "[a shortcut file]");
    }
    for (const std::string& other : c.others) m.PutFile(group + "\\" + other, "not ours");
    SetupState s;
    s.GroupName = c.group;
    s.LinkName = "Demo";
    s.TargetProfileDir = c.profile;
    FileSystem& f = m.platform().files;

    RemoveGroupAndShortcuts(m.platform(), s, GroupItemsOf(f, test::kDemoLog, s.LinkName));

    for (const std::string& other : c.others) EXPECT_TRUE(f.FileExists(group + "\\" + other));
    for (const char* ours : {"Demo", "Demo Hilfe"}) {
      const bool left =
          std::find(c.leftOfOurs.begin(), c.leftOfOurs.end(), ours) != c.leftOfOurs.end();
      EXPECT_EQ(f.FileExists(group + "\\" + ours + ".LNK"), left) << ours;
    }
    EXPECT_EQ(f.DirectoryExists(group), !c.folderGoes);
    EXPECT_TRUE(f.FileExists(ProgramsOf(kUserProfile) + std::string("\\Zubehör\\Rechner.LNK"_cp)));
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
    RemoveGroupAndShortcuts(fresh.platform(), s, kDemoItems);
    FileSystem& f = fresh.platform().files;
    EXPECT_TRUE(f.FileExists(DesktopOf(kUserProfile) + "\\Rechner.LNK")) << link;
    EXPECT_FALSE(f.DirectoryExists(ProgramsOf(kUserProfile) + "\\Demo")) << link;
  }
}

TEST_F(GroupRemovalTest, WithoutALinkNameNoShortcutGoes) {
  Install();
  m.PutFile(DesktopOf(kUserProfile) + "\\.LNK", "a file of the user's");
  state.LinkName = "";
  RemoveGroupAndShortcuts(m.platform(), state, kDemoItems);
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
  RemoveGroupAndShortcuts(english, state, kDemoItems);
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
