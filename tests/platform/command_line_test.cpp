/*
 * Checks that SplitCommandLine breaks a command line into arguments as Windows does for Setup.exe,
 * including its rules for backslashes and quotes. JoinCommandLine must produce text that splits
 * back into exactly the arguments it was given. Arguments also survive being saved into a machine
 * description file and loaded again.
 */
#include "platform/sim/command_line.h"

#include <gtest/gtest.h>

#include "platform/sim/machine_description.h"
#include "support/temp_machine.h"

namespace setup::sim {
namespace {

// The command line as an administrator types it, and the arguments Setup.exe gets from
// CommandLineToArgvW on Windows.
struct SplitCase {
  // Used as the suffix of each instantiated test's name.
  const char* name;
  const char* line;
  std::vector<std::string> arguments;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsAsWindowsSplits) {
  EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().arguments);
}

// Backslashes count only before a quote. There, 2n of them give n backslashes and the quote opens
// or closes a quoted part, while 2n+1 give n backslashes and a literal quote. For example, a\"b
// gives a"b.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLineTest,
    ::testing::Values(SplitCase{"Empty", "", {}},
                      SplitCase{"BlanksAndTabs", "  /s \t /QUIET  ", {"/s", "/QUIET"}},
                      SplitCase{"QuotedValueWithBlanks",
                                "/QUIET /DIR=\"C:\\Program Files\\Mein Demo\"",
                                {"/QUIET", "/DIR=C:\\Program Files\\Mein Demo"}},
                      SplitCase{"WholeArgumentQuoted",
                                "\"/LOG=C:\\Mein Log.txt\" /QUIET",
                                {"/LOG=C:\\Mein Log.txt", "/QUIET"}},
                      SplitCase{
                          "BackslashesBeforeAnythingElseStay", "C:\\a\\\\b\\", {"C:\\a\\\\b\\"}},
                      SplitCase{"TrailingBackslashInQuotes",
                                "\"/DIR=C:\\Mein Demo\\\\\" /QUIET",
                                {"/DIR=C:\\Mein Demo\\", "/QUIET"}},
                      SplitCase{"OddBackslashesQuoteTheQuote", "a\\\"b c", {"a\"b", "c"}},
                      SplitCase{"EvenBackslashesThenAQuotedPart", "a\\\\\"b c\"", {"a\\b c"}},
                      SplitCase{"EmptyQuotes", "\"\" x", {"", "x"}},
                      SplitCase{"TwoQuotesInsideGiveOneAndClose", "\"a\"\"b c\"", {"a\"b", "c"}},
                      SplitCase{"ThreeQuotesOutsideGiveOne", "\"\"\"a", {"\"a"}},
                      SplitCase{"UnclosedQuoteRunsToTheEnd", "/DIR=\"C:\\a b", {"/DIR=C:\\a b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What setup-sim writes into the machine's description comes back as the same arguments, and
// the text Windows would hold is readable.
TEST(JoinCommandLine, GivesBackTheSameArguments) {
  const std::vector<std::vector<std::string>> lists = {
      {"/s"},
      {"/QUIET", "/DIR=C:\\Program Files\\Mein Demo"},
      {"", "a\"b", "C:\\x y\\", "tab\there", "\\\\\"", "plain\\"},
  };
  for (const auto& arguments : lists) {
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(arguments)), arguments);
  }
  // The trailing backslash is doubled before the closing quote, so it is not read as escaping that
  // quote.
  EXPECT_EQ(JoinCommandLine({"/QUIET", "/DIR=C:\\Mein Demo\\"}),
            "/QUIET \"/DIR=C:\\Mein Demo\\\\\"");
}

TEST(JoinCommandLine, AnArgumentWithBlanksStaysOneInTheMachineDescription) {
  test::TempMachine m;
  MachineDescription d;
  d.arguments = {"/QUIET", "/DIR=C:\\Mein Demo", "/LOG=C:\\a \"b\".log"};
  const auto file = m.dir() / "args.ini";
  SaveMachineDescription(d, file);
  // The saved description must load back with the same three arguments, blanks and quotes
  // included.
  EXPECT_EQ(LoadMachineDescription(file).arguments, d.arguments);
}

}  // namespace
}  // namespace setup::sim
