#include "platform/posix/path_mapper.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"
#include "sys/cp1252.h"

namespace setup::sim {
namespace {

TEST(PathMapperNormalize, CompletesAndCleansPaths) {
  const PathMapper mapper("/m", {});
  const struct {
    const char* path;
    const char* current;
    const char* expected;
  } cases[] = {
      {"C:\\App\\Setup.exe", "C:\\", "C:\\App\\Setup.exe"},
      {"c:/app//sub/", "C:\\", "c:\\app\\sub"},  // drive letter upper-cased below
      {"Setup.lst", "D:\\CD", "D:\\CD\\Setup.lst"},
      {"\\Windows", "D:\\CD", "D:\\Windows"},
      {"D:x.txt", "D:\\CD", "D:\\CD\\x.txt"},
      {"E:x.txt", "D:\\CD", "E:\\x.txt"},
      {"C:\\A\\..\\..\\B\\.\\c", "C:\\", "C:\\B\\c"},
      {"C:\\App.\\Demo  ", "C:\\", "C:\\App\\Demo"},
      {"C:", "D:\\", "C:\\"},
      {"\\\\server\\share", "C:\\", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string expected = c.expected;
    if (!expected.empty()) expected[0] = static_cast<char>(toupper(expected[0]));
    EXPECT_EQ(mapper.Normalize(c.path, c.current), expected) << c.path;
  }
}

TEST(PathMapperToHost, FindsExistingNamesWithoutRegardToCase) {
  test::TempMachine m;
  m.PutFile("C:\\Programme\\Demo\\INSTALL1.LOG", "x");
  const auto& paths = m.machine().paths();
  const auto host = paths.ToHost("C:\\PROGRAMME\\demo\\install1.log");
  ASSERT_TRUE(host);
  EXPECT_EQ(host->filename(), "INSTALL1.LOG");
  EXPECT_EQ(host->parent_path().filename(), "Demo");
  // A new name keeps the spelling it was given.
  EXPECT_EQ(paths.ToHost("C:\\programme\\Neu\\a.TXT")->string(),
            (m.dir() / "drive_c" / "Programme" / "Neu" / "a.TXT").string());
}

TEST(PathMapperToHost, StoresCp1252NamesAsUtf8AndMatchesAccentedCase) {
  test::TempMachine m;
  m.PutFile(
      "C:\\Gr\xFC\xDF"
      "e\\\xC4nderung.txt",
      "x");
  EXPECT_TRUE(std::filesystem::exists(m.dir() / "drive_c" / "Grüße" / "Änderung.txt"));
  EXPECT_TRUE(
      m.platform().files.FileExists("c:\\GR\xDC\xDF"
                                    "E\\\xE4NDERUNG.TXT"));
}

TEST(PathMapperToHost, MapsDrivesToTheirFolders) {
  test::TempMachine m;  // D: is mapped to <machine>/medium
  m.PutFile("D:\\Setup.lst", "[General]");
  EXPECT_TRUE(std::filesystem::exists(m.dir() / "medium" / "Setup.lst"));
  EXPECT_FALSE(m.machine().paths().ToHost("Q:\\x"));  // no such drive
  EXPECT_FALSE(m.platform().files.FileExists("Q:\\x"));
}

TEST(MatchesWildcard, FollowsWindowsRules) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Setup.exe", "*.*", true}, {"README", "*.*", true},        {"a.txt", "*.TXT", true},
      {"a.txt", "*.doc", false},  {"DEMO.EX_", "demo.ex?", true}, {"demo", "demo.*", true},
      {"demo.x", "demo.*", true}, {"ab", "a?c", false},           {"abc", "a*c", true},
      {"abcbc", "a*bc", true},    {"abcb", "a*bc", false},        {"$1A.tmp", "$*", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace setup::sim
