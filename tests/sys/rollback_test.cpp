#include "sys/rollback.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace setup
