#include "sys/command_line.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

TEST(CommandLine, QuotesWhatWindowsWouldSplitOrChange) {
  const struct {
    const char* argument;
    const char* quoted;
  } cases[] = {
      {"/QUIET", "/QUIET"},
      {"C:\\Programme\\Demo\\Setup.exe", "C:\\Programme\\Demo\\Setup.exe"},
      {"/DIR=C:\\Program Files\\Mein Demo", "\"/DIR=C:\\Program Files\\Mein Demo\""},
      {"a\tb", "\"a\tb\""},
      {"", "\"\""},
      // A backslash before the closing quote would escape it: doubled.
      {"C:\\Mein Ordner\\", "\"C:\\Mein Ordner\\\\\""},
      // A quote inside is escaped, and so are the backslashes just before it.
      {"sag \"ja\"", "\"sag \\\"ja\\\"\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
      // Backslashes elsewhere stay as they are.
      {"x\\\\y z", "\"x\\\\y z\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotedArgument(c.argument), c.quoted) << c.argument;
  }
}

TEST(CommandLine, JoinsTheProgramAndItsArguments) {
  EXPECT_EQ(CommandLineOf("C:\\Program Files\\Demo\\Setup.exe",
                          {"/QUIET", "/LOG=C:\\Logs\\a b.log", "/s"}),
            "\"C:\\Program Files\\Demo\\Setup.exe\" /QUIET \"/LOG=C:\\Logs\\a b.log\" /s");
  EXPECT_EQ(CommandLineOf("D:\\Setup.exe", {}), "D:\\Setup.exe");
}

}  // namespace
}  // namespace setup
