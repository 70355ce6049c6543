#include "uninstall/logged_files.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

using Paths = std::vector<std::string>;

TEST(LoggedFilesInOrder, EveryFileEntryByItsNumber) {
  const struct {
    const char* what;
    Paths section;
    Paths expected;
  } cases[] = {
      {"in order", {"File1=a", "File2=b", "File3=c"}, {"a", "b", "c"}},
      // A skipped example file leaves File2 free; the last entry must not be lost.
      {"with a gap", {"File1=a", "File3=c", "File4=d"}, {"a", "c", "d"}},
      {"by number, not by text or file order", {"File10=j", "File9=i", "File1=a"}, {"a", "i", "j"}},
      {"any letter case and leading zeros", {"FILE2=b", "file01=a"}, {"a", "b"}},
      {"numbers beyond any integer", {"File99999999999999999999999=z", "File2=b"}, {"b", "z"}},
      {"only File<number> keys", {"Name=x", "File=y", "File1a=z", "Datei1=w", "File1=a"}, {"a"}},
      {"the value after the first equals sign", {"File1=c:\\a=b.txt"}, {"c:\\a=b.txt"}},
      {"an empty section", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(LoggedFilesInOrder(c.section), c.expected) << c.what;
}

TEST(ProgramDirOf, TheFirstFilesDirectoryWithoutItsBackslash) {
  EXPECT_EQ(ProgramDirOf("c:\\programme\\demo\\demo.exe"), "c:\\programme\\demo");
  EXPECT_EQ(ProgramDirOf("c:\\demo.exe"), "c:");
  EXPECT_EQ(ProgramDirOf("demo.exe"), "");
  EXPECT_EQ(ProgramDirOf(""), "");
}

}  // namespace
}  // namespace setup
