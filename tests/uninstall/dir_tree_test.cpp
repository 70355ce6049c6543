/*
 * Checks how a folder tree is listed, deleted and cleared file by file on a simulated machine.
 * Listing appends to a caller's vector, so a caller can seed it with the root. Names starting with
 * a dot are neither listed nor searched. Deleting a tree removes files whatever their attributes,
 * then removes folders only once nothing is left in them. A file that cannot be deleted, such as
 * the running program, stays.
 */
#include "uninstall/dir_tree.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"

namespace setup {
namespace {

// C:\Prog with files of every kind, a subfolder, a dot-named file and a dot-named folder.
class DirTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.PutFile("C:\\Prog\\Uninstal.exe", "MZ");
    m.PutFile("C:\\Prog\\INSTALL1.LOG", "[General]");
    m.PutFile("C:\\Prog\\hidden.dat", "h");
    m.PutFile("C:\\Prog\\system.dat", "s");
    m.PutFile("C:\\Prog\\readonly.txt", "r");
    m.PutFile("C:\\Prog\\.profile", "dot");
    m.PutFile("C:\\Prog\\D\\inner.txt", "i");
    m.PutFile("C:\\Prog\\D\\E\\deep.txt", "d");
    m.PutFile("C:\\Prog\\.git\\config", "g");
    // Hidden, system and read-only files must still be listed and deleted.
    files.SetAttributes("C:\\Prog\\hidden.dat", attr::kHidden);
    files.SetAttributes("C:\\Prog\\system.dat", attr::kSystem);
    files.SetAttributes("C:\\Prog\\readonly.txt", attr::kReadOnly);
  }
  test::TempMachine m;
  FileSystem& files = m.platform().files;
};

TEST_F(DirTreeTest, CollectListsAFolderBeforeItsSubfoldersAndSkipsDotNames) {
  std::vector<std::string> list{"C:\\Prog"};
  // Each folder's subfolders come before its files, and the files are sorted without regard to
  // case. Only after that does the listing descend, so D's entries follow all of C:\Prog's, and
  // E's entries come last.
  CollectDirEntries(files, "C:\\Prog\\*.*", true, list);
  const std::vector<std::string> expected{
      "C:\\Prog",
      "C:\\Prog\\D",
      "C:\\Prog\\hidden.dat",
      "C:\\Prog\\INSTALL1.LOG",
      "C:\\Prog\\readonly.txt",
      "C:\\Prog\\system.dat",
      "C:\\Prog\\Uninstal.exe",
      "C:\\Prog\\D\\E",
      "C:\\Prog\\D\\inner.txt",
      "C:\\Prog\\D\\E\\deep.txt",
  };
  EXPECT_EQ(list, expected);

  std::vector<std::string> flat;
  // With false, the listing does not descend, and the pattern filters the names.
  CollectDirEntries(files, "C:\\Prog\\*.txt", false, flat);
  EXPECT_EQ(flat, std::vector<std::string>{"C:\\Prog\\readonly.txt"});
}

TEST_F(DirTreeTest, DeleteRemovesEveryFileButLeavesDotFolders) {
  DeleteDirTree(files, "C:\\Prog");
  // The dot-named folder is neither searched nor deleted, so C:\Prog stays with it alone; the
  // dot-named file went in the file pass.
  EXPECT_TRUE(files.FileExists("C:\\Prog\\.git\\config"));
  std::vector<std::string> left;
  CollectDirEntries(files, "C:\\Prog\\*.*", true, left);
  EXPECT_TRUE(left.empty());
  EXPECT_FALSE(files.FileExists("C:\\Prog\\.profile"));

  m.PutFile("C:\\Other\\A\\ro.txt", "x");
  files.SetAttributes("C:\\Other\\A\\ro.txt", attr::kReadOnly | attr::kHidden);
  // A trailing backslash on the root is accepted. The read-only, hidden file goes, and then the
  // empty folders up to and including the root.
  DeleteDirTree(files, "C:\\Other\\");
  EXPECT_FALSE(files.DirectoryExists("C:\\Other"));
}

TEST_F(DirTreeTest, WhatCannotBeDeletedStaysWithItsFolders) {
  auto d = test::DescriptionFor(2, 5, 1);
  d.programPath = "C:\\Prog\\D\\Uninstal.exe";  // running, so locked
  test::TempMachine running(d);
  running.PutFile("C:\\Prog\\D\\Uninstal.exe", "MZ");
  running.PutFile("C:\\Prog\\x.txt", "x");
  // The locked file stays, while its unlocked neighbour is deleted.
  DeleteDirTree(running.platform().files, "C:\\Prog");
  EXPECT_TRUE(running.platform().files.FileExists("C:\\Prog\\D\\Uninstal.exe"));
  EXPECT_FALSE(running.platform().files.FileExists("C:\\Prog\\x.txt"));
}

TEST(ForceDeleteFile, ClearsReadOnlyAndKeepsOtherAttributesUntilTheDelete) {
  test::TempMachine m;
  FileSystem& files = m.platform().files;
  m.PutFile("C:\\a.txt", "a");
  files.SetAttributes("C:\\a.txt", attr::kReadOnly | attr::kHidden);
  EXPECT_TRUE(ForceDeleteFile(files, "C:\\a.txt"));
  EXPECT_FALSE(files.FileExists("C:\\a.txt"));
  // The result is false once the file is already gone.
  EXPECT_FALSE(ForceDeleteFile(files, "C:\\a.txt"));
}

}  // namespace
}  // namespace setup
