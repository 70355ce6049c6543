// Which profile folders are offered, which one is preselected and how the entries are shown.
#include "shell/profile_users.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_machine.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The trailing backslash lets names and the search pattern "*.*" be appended directly.
constexpr const char* kRoot = "C:\\Profile\\";

// A folder of the layout: its name below kRoot, whether it has a desktop and its attributes.
struct Folder {
  // Name below kRoot, with no separator.
  const char* name;
  // Only a folder with a Desktop subfolder counts as a profile, so this defaults to one.
  bool desktop = true;
  // Zero means no attributes are set, and the loop then skips SetAttributes.
  std::uint32_t attributes = 0;
};

TEST(ProfileScan, OffersEveryVisibleFolderWithADesktopAndPrunesUnsuffixedTwins) {
  struct Case {
    const char* what;
    std::vector<Folder> layout;
    // The scan appends to these and prunes them like its own finds: Anna already listed goes when
    // Anna.PC1 is found.
    std::vector<std::string> before;  // what the list holds already
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"folders without a desktop are no profiles",
       {{"Anna"}, {"Bob", false}, {"Carl"}},
       {},
       {"Anna", "Carl"}},
      {"hidden and system folders are left out",
       {{"Anna"}, {"Geheim", true, attr::kHidden}, {"System", true, attr::kSystem}},
       {},
       {"Anna"}},
      {"a read-only folder is offered", {{"Anna", true, attr::kReadOnly}}, {}, {"Anna"}},
      {"names beginning with a dot are left out", {{".config"}, {"Anna"}}, {}, {"Anna"}},
      {"a name the list holds in another case is not added again",
       {{"Anna"}, {"Bob"}},
       {"ANNA"},
       {"ANNA", "Bob"}},
      {"the unsuffixed twin of a suffixed folder goes",
       {{"Anna"}, {"Anna.PC1"}, {"Bob"}},
       {},
       {"Anna.PC1", "Bob"}},
      {"every suffixed folder stays",
       {{"Anna"}, {"Anna.PC1"}, {"Anna.PC2"}},
       {},
       {"Anna.PC1", "Anna.PC2"}},
      {"the twin test compares in exact case", {{"anna"}, {"Anna.PC1"}}, {}, {"anna", "Anna.PC1"}},
      {"a name that merely begins like another stays",
       {{"Ann"}, {"Anna.PC1"}},
       {},
       {"Ann", "Anna.PC1"}},
      {"All Users has twins too",
       {{"All Users"}, {"All Users.WINDOWS"}},
       {},
       {"All Users.WINDOWS"}},
      {"an entry already in the list is pruned as well", {{"Anna.PC1"}}, {"Anna"}, {"Anna.PC1"}},
      {"no folder at all", {}, {}, {}},
  };
  // Each case gets its own TempMachine, so no folder from one layout is seen by the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempMachine m;
    FileSystem& files = m.platform().files;
    // The root itself is made without a check; a failure would show in the case's result.
    files.MakeDirectory("C:\\Profile");
    for (const Folder& f : c.layout) {
      const std::string dir = std::string(kRoot) + f.name;
      ASSERT_TRUE(files.MakeDirectory(dir));
      if (f.desktop) {
        ASSERT_TRUE(files.MakeDirectory(dir + "\\Desktop"));
      }
      // Attributes are set after the Desktop subfolder is made, so a hidden or system folder still
      // has its desktop and is left out only for its attributes.
      if (f.attributes) {
        ASSERT_TRUE(files.SetAttributes(dir, f.attributes));
      }
    }
    // A copy, as the scan changes the list it is given.
    std::vector<std::string> list = c.before;
    ScanProfileDirectories(files, std::string(kRoot) + "*.*", list);
    // ElementsAreArray checks order too: entries held before come first, as the ANNA case shows.
    EXPECT_THAT(list, ElementsAreArray(c.expected));
  }
}

// A file named Desktop does not make Anna a profile, and a root that does not exist adds nothing.
TEST(ProfileScan, ADesktopThatIsAFileMakesNoProfileAndAMissingRootGivesNothing) {
  test::TempMachine m;
  m.PutFile("C:\\Profile\\Anna\\Desktop", "kein Ordner");
  std::vector<std::string> list;
  ScanProfileDirectories(m.platform().files, std::string(kRoot) + "*.*", list);
  EXPECT_TRUE(list.empty());
  // The second scan appends to the same list, which must stay empty.
  ScanProfileDirectories(m.platform().files, "C:\\Fehlt\\*.*", list);
  EXPECT_TRUE(list.empty());
}

// The machine as made holds All Users and Benutzer1; the running user's name is appended only when
// no listed folder is theirs, either their own name or their name with a dot and the computer
// name, or with any suffix when the computer name is empty.
TEST(ProfileUsers, TheRunningUserIsAddedUnlessAFolderOfTheirsIsListed) {
  struct Case {
    const char* what;
    std::string computer;
    std::vector<std::string> extraProfiles;  // made with a desktop
    // Deletes the user's own folder on the host, so that only the extra profiles can stand for the
    // user.
    bool removeOwnFolder;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the machine as made", "PC1", {}, false, {"All Users", "Benutzer1"}},
      {"the own folder missing: the name is added at the end",
       "PC1",
       {"Anna"},
       true,
       {"All Users", "Anna", "Benutzer1"}},
      {"a folder named user.computer stands for the user",
       "PC1",
       {"Benutzer1.PC1"},
       true,
       {"All Users", "Benutzer1.PC1"}},
      {"a folder of another computer's name does not",
       "PC1",
       {"Benutzer1.DOMAENE"},
       true,
       {"All Users", "Benutzer1.DOMAENE", "Benutzer1"}},
      {"without a computer name any suffix counts",
       "",
       {"Benutzer1.DOMAENE"},
       true,
       {"All Users", "Benutzer1.DOMAENE"}},
      {"the unsuffixed own folder is pruned and not added again",
       "PC1",
       {"Benutzer1.PC1"},
       false,
       {"All Users", "Benutzer1.PC1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the computer name differs from the default machine description.
    sim::MachineDescription d;
    d.computerName = c.computer;
    test::TempMachine m(d);
    const std::string root = "C:\\Dokumente und Einstellungen\\";
    for (const std::string& p : c.extraProfiles) {
      m.platform().files.MakeDirectory(root + p);
      m.platform().files.MakeDirectory(root + p + "\\Desktop");
    }
    // Removed through the host path, outside the simulated file system.
    if (c.removeOwnFolder) std::filesystem::remove_all(m.HostPath(root + "Benutzer1"));
    std::vector<std::string> list;
    GetProfileUsers(m.platform(), list);
    EXPECT_THAT(list, ElementsAreArray(c.expected));
  }
}

TEST(ProfileUsers, PreselectionPrefersTheUsersOwnFolder) {
  struct Case {
    std::vector<std::string> list;
    std::string user;
    int expected;
  };
  // Cases trace the order of preference: an entry equal to the user name in any case, or beginning
  // with it and a dot, wins (Benutzer1 at 2 over Benutzer10 at 1); otherwise the first entry
  // containing the name (Ex-Benutzer1 at 2); otherwise index 0.
  const Case cases[] = {
      {{"All Users", "Benutzer1"}, "Benutzer1", 1},
      {{"All Users", "Benutzer1.PC1"}, "Benutzer1", 1},
      {{"All Users", "benutzer1"}, "Benutzer1", 1},
      // Somebody else's folder that merely contains the name is not the user's own.
      {{"All Users", "Benutzer10", "Benutzer1"}, "Benutzer1", 2},
      {{"Benutzer1x", "Benutzer1.PC1"}, "Benutzer1", 1},
      // Without an own folder, the first entry containing the name.
      {{"All Users", "Anna", "Ex-Benutzer1"}, "Benutzer1", 2},
      // Neither: the first entry.
      {{"Anna", "Bob"}, "Benutzer1", 0},
      // "All Users" is the name a system without user names reports.
      {{"Anna", "All Users"}, "All Users", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user + " in " + ::testing::PrintToString(c.list));
    // The result is an index into the list, not a name.
    EXPECT_EQ(PreselectedUser(c.list, c.user), c.expected);
  }
}

// The shown text is the entry up to its first dot, so Benutzer1.PC1.alt shows Benutzer1 and
// .versteckt shows nothing; any entry containing All Users is shown as Alle Anwender.
TEST(ProfileUsers, EntriesAreShownWithoutTheirSuffixAndAllUsersInGerman) {
  const std::pair<const char*, const char*> cases[] = {
      {"Benutzer1", "Benutzer1"},
      {"Benutzer1.PC1", "Benutzer1"},
      {"Benutzer1.PC1.alt", "Benutzer1"},
      {"All Users", "Alle Anwender"},
      {"All Users.WINDOWS", "Alle Anwender"},
      {"Kopie von All Users", "Alle Anwender"},
      {".versteckt", ""},
      {"", ""},
  };
  for (const auto& [entry, shown] : cases) {
    // The entry is printed so that a failure names its case.
    EXPECT_EQ(UserDisplayText(entry), shown) << entry;
  }
}

}  // namespace
}  // namespace setup
