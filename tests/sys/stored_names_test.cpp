/*
 * Checks StoredNames, which turns a path given in any letter case into the spelling stored on disk
 * and finds the listed entry for a path, working from folder listings it keeps. CountingFileSystem
 * wraps the simulated file system and counts listings and file opens, so the tests can show that
 * each folder is listed once and that sizes come from listings. The fixture puts three files under
 * C:\Programme\Bench, one of them in a subfolder. Each test builds its own StoredNames over the
 * counting wrapper.
 */
#include "sys/stored_names.h"

#include <gtest/gtest.h>

#include "platform/file_system_wrapper.h"
#include "support/temp_machine.h"

namespace setup {
namespace {

// Counts the folder listings, to see that a folder is listed once however many of its files
// are spelled, and the files opened, to see that a size comes from the listing.
class CountingFileSystem : public FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;
  // Counts the listing, then delegates unchanged.
  std::vector<DirEntry> FindEntries(const std::string& pattern) override {
    ++listings;
    return FileSystemWrapper::FindEntries(pattern);
  }
  // Counts the open, then delegates; the Find test expects this count to stay at zero.
  std::unique_ptr<File> OpenForRead(const std::string& path) override {
    ++opened;
    return FileSystemWrapper::OpenForRead(path);
  }
  // Public so the tests can read the counts after the calls.
  int listings = 0;
  int opened = 0;
};

class StoredNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.PutFile("C:\\Programme\\Bench\\F00001.DAT", "1");
    m.PutFile("C:\\Programme\\Bench\\Liesmich.Txt", "2");
    m.PutFile("C:\\Programme\\Bench\\Daten\\Beispiel.hdb", "3");
  }
  test::TempMachine m;
  // Wraps the machine's file system; declared after m, so m is already constructed when this
  // member is built.
  CountingFileSystem files{m.platform().files};
};

// The drive letter keeps its given case. Each existing part is respelled up to the first part that
// is missing, empty (a doubled backslash) or '..', and from there on the rest is kept as given. A
// path without a drive, a UNC path, a bare drive root and the empty string come back unchanged.
TEST_F(StoredNamesTest, SpellsEveryFoundPartAsStoredAndKeepsTheRest) {
  struct Case {
    const char* given;
    const char* spelled;
  } cases[] = {
      {"c:\\programme\\bench\\f00001.dat", "c:\\Programme\\Bench\\F00001.DAT"},
      {"C:\\PROGRAMME\\BENCH\\LIESMICH.TXT", "C:\\Programme\\Bench\\Liesmich.Txt"},
      {"c:\\programme\\bench\\daten\\beispiel.hdb", "c:\\Programme\\Bench\\Daten\\Beispiel.hdb"},
      {"c:\\programme\\bench\\daten", "c:\\Programme\\Bench\\Daten"},
      {"c:\\programme\\bench\\", "c:\\Programme\\Bench\\"},
      // What is not there stays as given, and so does everything below it.
      {"c:\\programme\\bench\\fehlt.dat", "c:\\Programme\\Bench\\fehlt.dat"},
      {"c:\\programme\\fehlt\\f00001.dat", "c:\\Programme\\fehlt\\f00001.dat"},
      {"c:\\programme\\\\bench\\f00001.dat", "c:\\Programme\\\\bench\\f00001.dat"},
      {"c:\\programme\\..\\programme", "c:\\Programme\\..\\programme"},
      // No drive: nothing to list from.
      {"c:\\", "c:\\"},
      {"bench\\f00001.dat", "bench\\f00001.dat"},
      {"\\\\server\\share\\f00001.dat", "\\\\server\\share\\f00001.dat"},
      {"", ""},
  };
  StoredNames stored(files);
  for (const Case& c : cases) EXPECT_EQ(stored.Spell(c.given), c.spelled) << c.given;
}

// Find answers from the listing: the entry's name, size and directory flag, including for a
// 70000-byte file. It returns a null pointer for missing entries, for paths containing '..' or
// '.', for a trailing backslash, and for relative paths.
TEST_F(StoredNamesTest, FindsTheListedEntryOfAPathWithItsSizeWithoutOpeningIt) {
  m.PutFile("C:\\Programme\\Bench\\Gross.bin", std::string(70000, 'x'));
  struct Case {
    const char* path;
    const char* name;  // nullptr: not found
    std::uint64_t size;
    bool folder;
  } cases[] = {
      {"c:\\programme\\bench\\f00001.dat", "F00001.DAT", 1, false},
      {"C:\\PROGRAMME\\BENCH\\GROSS.BIN", "Gross.bin", 70000, false},
      {"c:\\programme\\bench\\daten", "Daten", 0, true},
      {"c:\\programme\\bench\\fehlt.dat", nullptr, 0, false},
      {"c:\\programme\\fehlt\\f00001.dat", nullptr, 0, false},
      // A path that goes up or has an empty part names no listed entry of its own.
      {"c:\\programme\\bench\\..\\bench", nullptr, 0, false},
      {"c:\\programme\\bench\\daten\\.", nullptr, 0, false},
      {"c:\\programme\\bench\\", nullptr, 0, false},
      {"bench\\f00001.dat", nullptr, 0, false},
  };
  StoredNames stored(files);
  for (const Case& c : cases) {
    const DirEntry* entry = stored.Find(c.path);
    if (!c.name) {
      EXPECT_EQ(entry, nullptr) << c.path;
      continue;
    }
    ASSERT_NE(entry, nullptr) << c.path;
    EXPECT_EQ(entry->name, c.name) << c.path;
    EXPECT_EQ(entry->size, c.size) << c.path;
    EXPECT_EQ((entry->attributes & attr::kDirectory) != 0, c.folder) << c.path;
  }
  // No file was opened, so every size came from a listing.
  EXPECT_EQ(files.opened, 0);
}

// Spelling 200 files of one folder must list only the three folders on the path, each once.
TEST_F(StoredNamesTest, ListsEachFolderOnce) {
  // F00001.DAT already exists from SetUp, so the loop adds files 2 to 200.
  for (int i = 2; i <= 200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "C:\\Programme\\Bench\\F%05d.DAT", i);
    m.PutFile(name, "x");
  }
  StoredNames stored(files);
  for (int i = 1; i <= 200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "c:\\programme\\bench\\f%05d.dat", i);
    char expected[32];
    std::snprintf(expected, sizeof expected, "c:\\Programme\\Bench\\F%05d.DAT", i);
    ASSERT_EQ(stored.Spell(name), expected);
  }
  EXPECT_EQ(files.listings, 3);  // C:\, C:\Programme and the folder of the files
}

// Listings are kept, not refreshed, so a file created after its folder was listed is unknown and
// its name stays as given. The last check shows that this given spelling still names the file on
// the simulated file system.
TEST_F(StoredNamesTest, AFileThatCameAfterTheListingStaysAsGivenAndIsStillFound) {
  StoredNames stored(files);
  ASSERT_EQ(stored.Spell("c:\\programme\\bench\\f00001.dat"), "c:\\Programme\\Bench\\F00001.DAT");
  m.PutFile("C:\\Programme\\Bench\\Neu.DAT", "4");
  const std::string spelled = stored.Spell("c:\\programme\\bench\\neu.dat");
  EXPECT_EQ(spelled, "c:\\Programme\\Bench\\neu.dat");
  EXPECT_TRUE(files.FileExists(spelled));
}

}  // namespace
}  // namespace setup
