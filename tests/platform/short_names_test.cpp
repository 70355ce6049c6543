// Names that Windows-1252 cannot write on the simulated machine: the paths it hands over carry
// the short names, listings show them, lookups by them find the long-named entries, and an entry
// without a short name is handed over as nothing rather than with question marks.
#include "platform/sim/short_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/shell_folders.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"

namespace setup::sim {
namespace {

TEST(ShortNames, MadeFromTheLettersWithoutAccents) {
  const struct {
    const char* longName;
    const char* shortName;
  } cases[] = {
      {"Çağrı", "CAGRI~1"},           {"Łukasz", "LUKASZ~1"}, {"Dvořák", "DVORAK~1"},
      {"Žofie Nováková", "ZOFIEN~1"}, {"李小龍", "___~1"},    {"ŸŹ", "YZ~1"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeShortName(c.longName), c.shortName) << c.longName;
}

TEST(ShortNames, HandOverReplacesOnlyTheNamesThatNeedIt) {
  const ShortNames names({{"C:\\Users\\Çağrı", "CAGRI~1"},
                          {"C:\\Users\\Çağrı\\Müzik ğ", "MZIK_~1"},
                          {"C:\\Users\\Łukasz", ""}});
  const struct {
    const char* path;
    std::optional<std::string> given;
  } cases[] = {
      {"C:\\Users\\Anna\\Start Menu", "C:\\Users\\Anna\\Start Menu"},
      {"C:\\Users\\Müller", std::string("C:\\Users\\Müller"_cp)},
      {"C:\\Users\\Çağrı", "C:\\Users\\CAGRI~1"},
      {"c:\\users\\Çağrı\\Start Menu\\", "c:\\users\\CAGRI~1\\Start Menu\\"},
      {"C:\\Users\\Çağrı\\Müzik ğ\\a.txt", "C:\\Users\\CAGRI~1\\MZIK_~1\\a.txt"},
      {"C:\\Users\\Łukasz\\Desktop", std::nullopt},  // listed without a short name
      {"C:\\Users\\Dvořák\\Desktop", std::nullopt},  // not listed at all
  };
  for (const auto& c : cases) EXPECT_EQ(names.HandOver(c.path), c.given) << c.path;
  EXPECT_EQ(names.LongName("C:\\USERS\\", "cagri~1"), "Çağrı");
  EXPECT_EQ(names.LongName("C:\\Users\\CAGRI~1", "MZIK_~1"), "Müzik ğ");
  EXPECT_EQ(names.LongName("C:\\Programme", "CAGRI~1"), "");
  EXPECT_EQ(names.ShortName("C:\\Users", "Çağrı"), "CAGRI~1");
  EXPECT_EQ(names.ShortName("C:\\Users", "Łukasz"), "");
}

class ForeignProfile : public ::testing::Test {
 protected:
  // Windows 10 with the user "Çağrı", whose profile has the short name CAGRI~1 unless
  // `shortName` is empty.
  static MachineDescription Described(const std::string& shortName) {
    MachineDescription d;
    d.version = OsVersion{2, 10, 0, 19045, ""};
    d.userName = "Çağrı";
    ApplyProfileLayout(d, ProfileLayout::kVista);
    if (!shortName.empty()) d.shortNames["C:\\Users\\Çağrı"] = shortName;
    return d;
  }
  static std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> names;
    for (const DirEntry& e : entries) names.push_back(e.name);
    return names;
  }
};

TEST_F(ForeignProfile, TheProgramSeesTheProfileByItsShortName) {
  test::TempMachine m(Described("CAGRI~1"));
  const std::filesystem::path host = m.dir() / "drive_c/Users/Çağrı";
  ASSERT_TRUE(std::filesystem::is_directory(host / "AppData/Roaming/Microsoft/Windows/Start Menu"));
  Platform& p = m.platform();

  EXPECT_EQ(p.shell.SpecialFolderPath(SpecialFolder::kDesktop), "C:\\Users\\CAGRI~1\\Desktop");
  EXPECT_EQ(p.shell.SpecialFolderPath(SpecialFolder::kPrograms),
            "C:\\Users\\CAGRI~1\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs");
  EXPECT_EQ(p.files.TempDirectory(), "C:\\Users\\CAGRI~1\\AppData\\Local\\Temp\\");
  EXPECT_EQ(p.system.LoggedOnUserName(), "CAGRI~1");
  EXPECT_THAT(Names(p.files.FindEntries("C:\\Users\\*")), ::testing::Contains("CAGRI~1"));

  // Whatever the program makes by the short name lands in the long-named folder, in any case.
  auto file = p.files.CreateForWrite("C:\\users\\cagri~1\\Desktop\\Demo.LNK");
  ASSERT_TRUE(file);
  file.reset();
  EXPECT_TRUE(std::filesystem::exists(host / "Desktop/Demo.LNK"));
  EXPECT_TRUE(p.files.FileExists("C:\\Users\\CAGRI~1\\Desktop\\demo.lnk"));
  EXPECT_TRUE(p.files.RemoveFile("C:\\Users\\CAGRI~1\\Desktop\\Demo.LNK"));
  EXPECT_FALSE(std::filesystem::exists(host / "Desktop/Demo.LNK"));
  // The question marks of a lossy conversion name nothing.
  EXPECT_FALSE(p.files.DirectoryExists(Utf8ToCp1252("C:\\Users\\Çağrı")));

  // Each path given in another form is noted once, with its long name.
  const std::vector<PathNotice> notices = p.system.TakePathNotices();
  std::vector<std::string> longPaths;
  for (const PathNotice& n : notices) {
    longPaths.push_back(n.longPath);
    EXPECT_EQ(n.shortPath.find('?'), std::string::npos) << n.longPath;
    EXPECT_FALSE(n.shortPath.empty()) << n.longPath;
  }
  EXPECT_THAT(longPaths, ::testing::UnorderedElementsAre(
                             "C:\\Users\\Çağrı\\Desktop",
                             "C:\\Users\\Çağrı\\AppData\\Roaming\\Microsoft\\Windows\\Start "
                             "Menu\\Programs",
                             "C:\\Users\\Çağrı\\AppData\\Local\\Temp", "C:\\Users\\Çağrı"));
  (void)p.shell.SpecialFolderPath(SpecialFolder::kDesktop);
  EXPECT_TRUE(p.system.TakePathNotices().empty());
}

TEST_F(ForeignProfile, WithoutAShortNameNothingIsHandedOver) {
  test::TempMachine m(Described(""));
  Platform& p = m.platform();
  EXPECT_EQ(p.shell.SpecialFolderPath(SpecialFolder::kDesktop), "");
  EXPECT_EQ(p.files.TempDirectory(), "");
  // The common folders are not in the profile and stay as they are.
  EXPECT_EQ(p.shell.SpecialFolderPath(SpecialFolder::kCommonDesktop), "C:\\Users\\Public\\Desktop");
  const std::vector<PathNotice> notices = p.system.TakePathNotices();
  ASSERT_EQ(notices.size(), 2u);
  for (const PathNotice& n : notices) EXPECT_EQ(n.shortPath, "") << n.longPath;
  EXPECT_EQ(notices[0].longPath, "C:\\Users\\Çağrı\\Desktop");
}

}  // namespace
}  // namespace setup::sim
