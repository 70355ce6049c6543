/*
 * Checks how the simulated machine turns Windows paths into host paths and looks them up.
 * Normalize completes relative and drive-relative paths against a current directory and cleans
 * separators, dot parts and trailing dots or blanks. ToHost and FileExists find existing host
 * entries whatever the case of the lookup, with CP1252 names stored on the host as UTF-8. A large
 * folder's remembered listing must follow every later change, and MatchesWildcard must keep
 * Windows pattern rules. Each group runs a table of cases in a loop and streams the case into any
 * failure message.
 */
#include "platform/sim/path_mapper.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_machine.h"
#include "sys/cp1252.h"

namespace setup::sim {
namespace {

TEST(PathMapperNormalize, CompletesAndCleansPaths) {
  // Only Normalize is called on this mapper, and every expectation is a Windows path, so nothing
  // here reads the "/m" root or the empty drive map.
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
    // The expected drive letter is upper-cased here, so a case may spell it in lower case:
    // "c:\app\sub" is compared as "C:\app\sub". An empty expectation, as for the UNC path and the
    // empty input, stays empty.
    if (!expected.empty()) expected[0] = static_cast<char>(toupper(expected[0]));
    EXPECT_EQ(mapper.Normalize(c.path, c.current), expected) << c.path;
  }
}

TEST(PathMapperToHost, FindsExistingNamesWithoutRegardToCase) {
  test::TempMachine m;
  m.PutFile("C:\\Programme\\Demo\\INSTALL1.LOG", "x");
  const auto& paths = m.machine().paths();
  // Every part of the lookup differs in case from the stored names, yet the host path keeps the
  // spellings "Demo" and "INSTALL1.LOG" as they were created.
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
  // The lookup differs from the stored name only in the case of its letters, accented ones
  // included, so case folding must reach beyond ASCII.
  EXPECT_TRUE(
      m.platform().files.FileExists("c:\\GR\xDC\xDF"
                                    "E\\\xE4NDERUNG.TXT"));
}

TEST(PathMapperToHost, MapsDrivesToTheirFolders) {
  test::TempMachine m;  // D: is mapped to <machine>/medium
  m.PutFile("D:\\Setup.lst", "[General]");
  EXPECT_TRUE(std::filesystem::exists(m.dir() / "medium" / "Setup.lst"));
  // Q: has no mapping, so ToHost gives an empty optional and FileExists gives false instead of
  // throwing.
  EXPECT_FALSE(m.machine().paths().ToHost("Q:\\x"));  // no such drive
  EXPECT_FALSE(m.platform().files.FileExists("Q:\\x"));
}

// A large folder's names are remembered between lookups; whatever changes it afterwards, here
// or straight on the host, must show in the next lookup.
TEST(PathMapperToHost, ALargeFolderShowsEveryLaterChange) {
  test::TempMachine m;
  namespace fs = std::filesystem;
  // Ten files past FolderNames::kKeptFolderSize are made, so that the folder counts as large and
  // its names are kept between lookups.
  for (std::size_t i = 0; i < FolderNames::kKeptFolderSize + 10; ++i) {
    m.PutFile("C:\\Gross\\F" + std::to_string(i) + ".DAT", "x");
  }
  FileSystem& files = m.platform().files;
  const fs::path host = m.dir() / "drive_c" / "Gross";
  EXPECT_TRUE(files.FileExists("c:\\gross\\f1.dat"));  // listed and remembered from here on
  const struct {
    const char* what;
    void (*change)(const fs::path& dir);
    const char* lookup;
    bool exists;
  } cases[] = {
      {"created on the host", [](const fs::path& d) { std::ofstream(d / "Neu.TXT") << "n"; },
       "c:\\gross\\NEU.txt", true},
      {"removed on the host", [](const fs::path& d) { fs::remove(d / "F2.DAT"); },
       "c:\\gross\\f2.dat", false},
      {"renamed on the host", [](const fs::path& d) { fs::rename(d / "F3.DAT", d / "Drei.Dat"); },
       "c:\\gross\\DREI.DAT", true},
      {"renamed away", [](const fs::path&) {}, "c:\\gross\\f3.dat", false},
      {"one of two spellings removed",
       [](const fs::path& d) {
         // For a moment both spellings exist; once F4.DAT is gone, the upper-case lookup must
         // still find the remaining f4.dat.
         std::ofstream(d / "f4.dat") << "second spelling";
         fs::remove(d / "F4.DAT");
       },
       "C:\\GROSS\\F4.DAT", true},
      {"folder replaced by another",
       [](const fs::path& d) {
         // The folder itself is moved aside to "Alt" and a new one is made at the same path, so
         // any kept listing now belongs to a folder that is no longer there.
         fs::rename(d, d.parent_path() / "Alt");
         fs::create_directory(d);
         std::ofstream(d / "Anders.txt") << "a";
       },
       "c:\\gross\\f1.dat", false},
      {"the new folder's file", [](const fs::path&) {}, "c:\\gross\\anders.TXT", true},
  };
  // The cases run in order and build on one another: "renamed away" checks the old name after the
  // rename before it, and "the new folder's file" looks in the folder that the case before it
  // made.
  for (const auto& c : cases) {
    c.change(host);
    EXPECT_EQ(files.FileExists(c.lookup), c.exists) << c.what;
  }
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
  // "*.*" also matches "README", which has no dot, and "demo.*" matches a bare "demo". "a*bc"
  // against "abcbc" matches only if the star can take "bc" and try again after the first "bc".
  for (const auto& c : cases)
    EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace setup::sim
