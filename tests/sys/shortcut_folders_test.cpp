// Where the group and the shortcuts go inside a chosen profile, on the folder layouts of the
// Windows versions people use: what the running user's own folders say, what the Windows
// version lays out, the German names last, and the common folders for all users.
#include "sys/shortcut_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/shell_folders.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"

namespace setup {
namespace {

using sim::ProfileLayout;

struct Case {
  const char* name;
  ProfileLayout layout;
  sim::MachineDescription description;
  std::vector<std::string> folders;  // made on the machine besides the layout's own
  std::string profile;               // the chosen profile
  ShortcutFolders expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

sim::MachineDescription Version(std::uint32_t major, std::uint32_t minor) {
  sim::MachineDescription d;
  d.version = {2, major, minor, 0, ""};
  return d;
}

const std::string kVistaMenu = "AppData\\Roaming\\Microsoft\\Windows\\Start Menu";

std::vector<Case> Cases() {
  const std::string de = "C:\\Dokumente und Einstellungen\\";
  const std::string en = "C:\\Documents and Settings\\";
  const std::string menuDe = std::string("Startmenü"_cp);
  sim::MachineDescription redirected = Version(10, 0);
  redirected.shellFolders[SpecialFolder::kDesktop] = "D:\\Schreibtisch";
  return {
      {"GermanXpKeepsItsNames",
       ProfileLayout::kGermanXp,
       Version(5, 1),
       {de + "Anna\\Desktop", de + "Anna\\" + menuDe + "\\Programme"},
       de + "Anna",
       {de + "Anna\\" + menuDe + "\\Programme", de + "Anna\\" + menuDe, de + "Anna\\Desktop"}},
      {"GermanXpProfileWithoutStartMenuGetsTheGermanNames",
       ProfileLayout::kGermanXp,
       Version(5, 1),
       {de + "Anna\\Desktop"},
       de + "Anna",
       {de + "Anna\\" + menuDe + "\\Programme", de + "Anna\\" + menuDe, de + "Anna\\Desktop"}},
      {"GermanXpAllUsersGetsTheCommonFolders",
       ProfileLayout::kGermanXp,
       Version(5, 1),
       {},
       de + "All Users",
       {de + "All Users\\" + menuDe + "\\Programme", de + "All Users\\" + menuDe,
        de + "All Users\\Desktop"}},
      {"EnglishXp",
       ProfileLayout::kEnglishXp,
       Version(5, 1),
       {en + "Anna\\Desktop", en + "Anna\\Start Menu\\Programs"},
       en + "Anna",
       {en + "Anna\\Start Menu\\Programs", en + "Anna\\Start Menu", en + "Anna\\Desktop"}},
      {"Windows10",
       ProfileLayout::kVista,
       Version(10, 0),
       {"C:\\Users\\Anna\\Desktop", "C:\\Users\\Anna\\" + kVistaMenu + "\\Programs"},
       "C:\\Users\\Anna",
       {"C:\\Users\\Anna\\" + kVistaMenu + "\\Programs", "C:\\Users\\Anna\\" + kVistaMenu,
        "C:\\Users\\Anna\\Desktop"}},
      {"Windows7PublicGetsTheCommonFolders",
       ProfileLayout::kVista,
       Version(6, 1),
       {},
       "C:\\Users\\Public",
       {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs",
        "C:\\ProgramData\\Microsoft\\Windows\\Start Menu", "C:\\Users\\Public\\Desktop"}},
      // The running user's desktop lies outside the profile: the version's layout names it.
      {"RedirectedDesktopFallsBackToTheVersionsLayout",
       ProfileLayout::kVista,
       redirected,
       {"D:\\Schreibtisch", "C:\\Users\\Anna\\Desktop",
        "C:\\Users\\Anna\\" + kVistaMenu + "\\Programs"},
       "C:\\Users\\Anna",
       {"C:\\Users\\Anna\\" + kVistaMenu + "\\Programs", "C:\\Users\\Anna\\" + kVistaMenu,
        "C:\\Users\\Anna\\Desktop"}},
      // A profile copied from an English XP onto a German one: its own folders, found by the
      // version's layout, rather than German ones that are not there.
      {"EnglishProfileOnAGermanXp",
       ProfileLayout::kGermanXp,
       Version(5, 1),
       {de + "Anna\\Desktop", de + "Anna\\Start Menu\\Programs"},
       de + "Anna",
       {de + "Anna\\Start Menu\\Programs", de + "Anna\\Start Menu", de + "Anna\\Desktop"}},
  };
}

class ShortcutFoldersInProfileTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShortcutFoldersInProfileTest, FindsTheFoldersThatWindowsShows) {
  const Case& c = GetParam();
  sim::MachineDescription d = c.description;
  const auto redirected = d.shellFolders;
  if (c.layout != ProfileLayout::kGermanXp) sim::ApplyProfileLayout(d, c.layout);
  for (const auto& [folder, path] : redirected) d.shellFolders[folder] = path;
  test::TempMachine m(d);
  for (const SpecialFolder folder : sim::ShellFolderList()) {
    std::filesystem::create_directories(m.HostPath(Utf8ToCp1252(sim::ShellFolderPath(d, folder))));
  }
  for (const std::string& folder : c.folders) {
    std::filesystem::create_directories(m.HostPath(folder));
  }
  const ShortcutFolders found = ShortcutFoldersInProfile(m.platform(), c.profile);
  EXPECT_EQ(found.programs, c.expected.programs);
  EXPECT_EQ(found.startMenu, c.expected.startMenu);
  EXPECT_EQ(found.desktop, c.expected.desktop);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortcutFoldersInProfileTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup
