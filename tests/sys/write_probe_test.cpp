/*
 * Checks CanWriteToDirectory, which tells whether new files can be created in a folder of a
 * simulated machine. A probe must leave the folder's contents as they were, and a missing folder
 * or drive gives false without creating anything. An existing FileTest.txt file or folder is never
 * changed, and a protected folder gives false to a user without administrator rights.
 */
#include "sys/write_probe.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"

namespace setup {
namespace {

class CanWriteToDirectoryTest : public ::testing::Test {
 protected:
  test::TempMachine m;
  FileSystem& files = m.platform().files;
  // Names in a folder, to see that a probe leaves nothing behind.
  std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    // The pattern lists everything in dir; the '.' and '..' entries are dropped.
    for (const auto& e : files.FindEntries(dir + "\\*.*")) {
      if (e.name != "." && e.name != "..") names.push_back(e.name);
    }
    return names;
  }
};

// A trailing backslash gives the same answer as none.
TEST_F(CanWriteToDirectoryTest, WritableFolderGivesTrueAndLeavesNothing) {
  files.MakeDirectory("C:\\App");
  EXPECT_TRUE(CanWriteToDirectory(files, "C:\\App"));
  EXPECT_TRUE(CanWriteToDirectory(files, "C:\\App\\"));
  EXPECT_TRUE(Names("C:\\App").empty());
}

TEST_F(CanWriteToDirectoryTest, MissingFolderGivesFalseAndCreatesNothing) {
  EXPECT_FALSE(CanWriteToDirectory(files, "C:\\Fehlt"));
  EXPECT_FALSE(files.DirectoryExists("C:\\Fehlt"));
  EXPECT_FALSE(CanWriteToDirectory(files, "Q:\\"));
}

// The answer is about creating new files, so a read-only file or a folder named FileTest.txt does
// not make it false. Either way the existing entry must survive unchanged.
TEST_F(CanWriteToDirectoryTest, AnExistingProbeFileIsNeverTouched) {
  m.PutFile("C:\\App\\FileTest.txt", "user data");
  EXPECT_TRUE(CanWriteToDirectory(files, "C:\\App"));
  EXPECT_EQ(m.GetFile("C:\\App\\FileTest.txt"), "user data");
  EXPECT_EQ(Names("C:\\App"), std::vector<std::string>{"FileTest.txt"});

  // Read-only: still there, still readable, and the answer is about new files.
  files.SetAttributes("C:\\App\\FileTest.txt", attr::kReadOnly);
  EXPECT_TRUE(CanWriteToDirectory(files, "C:\\App"));
  EXPECT_EQ(m.GetFile("C:\\App\\FileTest.txt"), "user data");

  // A folder of that name is left alone too.
  files.MakeDirectory("C:\\B");
  files.MakeDirectory("C:\\B\\FileTest.txt");
  EXPECT_TRUE(CanWriteToDirectory(files, "C:\\B"));
  EXPECT_TRUE(files.DirectoryExists("C:\\B\\FileTest.txt"));
}

// The protected folder refuses the non-administrator's changes even where a file already exists.
// Removing that file is refused as well, so the final check still finds it.
TEST(CanWriteToDirectory, ProtectedFolderOfAUserWithoutRightsGivesFalse) {
  auto d = test::DescriptionFor(2, 5, 1);
  d.administrator = false;
  d.protectedDirs = {"C:\\Programme"};
  test::TempMachine m(d);
  m.PutFile("C:\\Programme\\FileTest.txt", "x");
  EXPECT_FALSE(CanWriteToDirectory(m.platform().files, "C:\\Programme"));
  m.platform().files.RemoveFile("C:\\Programme\\FileTest.txt");  // may not, stays
  EXPECT_FALSE(CanWriteToDirectory(m.platform().files, "C:\\Programme\\"));
  EXPECT_EQ(m.GetFile("C:\\Programme\\FileTest.txt"), "x");
}

}  // namespace
}  // namespace setup
