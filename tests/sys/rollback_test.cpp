#include "sys/rollback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_machine.h"

namespace setup {
namespace {

// A read-only file in the way of an unattended run: its copy kept aside must not be read-only,
// or it could not be removed once it is not needed (the run succeeded, or left the file alone).
class RollbackOfAReadOnlyFile : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    m.PutFile(kFile, "alt");
    ASSERT_TRUE(files.SetAttributes(kFile, attr::kReadOnly));
    rollback.Start(files, m.platform().registry);
  }
  // Everything in the file's folder.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : files.FindEntries("C:\\App\\*.*")) {
      if (e.name != "." && e.name != "..") names.push_back(e.name);
    }
    return names;
  }

  static constexpr const char* kFile = "C:\\App\\Daten.txt";
  test::TempMachine m;
  FileSystem& files = m.platform().files;
  Rollback rollback;
};

TEST_P(RollbackOfAReadOnlyFile, LeavesOnlyTheFileAsItWas) {
  ASSERT_TRUE(rollback.BeforeWrite(kFile));
  if (GetParam()) {
    rollback.Discard();  // the run succeeded without touching it
  } else {
    rollback.Forget(kFile);  // the run could not replace it
  }
  EXPECT_EQ(m.GetFile(kFile), "alt");
  EXPECT_NE(files.GetAttributes(kFile) & attr::kReadOnly, 0u);
  EXPECT_EQ(Names(), std::vector<std::string>{"Daten.txt"});
}

INSTANTIATE_TEST_SUITE_P(Ends, RollbackOfAReadOnlyFile, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Discarded" : "Forgotten"; });

// A failed run writes a file, in a folder it created or in one that was there, over a file that
// was there or not; undoing leaves every folder and file as it was before the run.
struct UndoCase {
  const char* name;
  bool folderCreated;  // the run created C:\App (otherwise it was there, with Alt.txt in it)
  bool fileExisted;    // Daten.txt was there before the run
};

class RollbackUndo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(RollbackUndo, LeavesTheFolderAsItWas) {
  const UndoCase& c = GetParam();
  test::TempMachine m;
  FileSystem& files = m.platform().files;
  if (!c.folderCreated) m.PutFile("C:\\App\\Alt.txt", "alt");
  if (c.fileExisted) m.PutFile("C:\\App\\Daten.txt", "vorher");
  Rollback rollback;
  rollback.Start(files, m.platform().registry);
  if (c.folderCreated) {
    ASSERT_TRUE(files.MakeDirectory("C:\\App"));
    rollback.CreatedFolder("C:\\App");
  }
  // Written twice (the second record must not take the first write for the state before), the
  // second time under another spelling, and a second file beside it.
  for (const char* path : {"C:\\App\\Daten.txt", "c:\\app\\DATEN.TXT"}) {
    ASSERT_TRUE(rollback.BeforeWrite(path));
    m.PutFile(path, "neu");
  }
  ASSERT_TRUE(rollback.BeforeWrite("C:\\App\\Neu.txt"));
  m.PutFile("C:\\App\\Neu.txt", "neu");

  rollback.Undo();

  EXPECT_EQ(files.DirectoryExists("C:\\App"), !c.folderCreated);
  EXPECT_FALSE(files.FileExists("C:\\App\\Neu.txt"));
  if (c.fileExisted) {
    EXPECT_EQ(m.GetFile("C:\\App\\Daten.txt"), "vorher");
  } else {
    EXPECT_FALSE(files.FileExists("C:\\App\\Daten.txt"));
  }
  if (!c.folderCreated) {
    EXPECT_EQ(m.GetFile("C:\\App\\Alt.txt"), "alt");
    std::vector<std::string> names;
    for (const auto& e : files.FindEntries("C:\\App\\*.*")) {
      if (e.name != "." && e.name != "..") names.push_back(e.name);
    }
    const std::size_t expected = c.fileExisted ? 2 : 1;
    EXPECT_EQ(names.size(), expected) << "copies kept aside were left behind";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RollbackUndo,
                         ::testing::Values(UndoCase{"NewFileInCreatedFolder", true, false},
                                           UndoCase{"NewFileInExistingFolder", false, false},
                                           UndoCase{"ReplacedFileInExistingFolder", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup
