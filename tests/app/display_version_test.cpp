// The numbers of a program's version: the texts package managers can compare, and the ones
// whose numbers would compare wrongly and are therefore not given as numbers at all.
#include "app/display_version.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace setup {
namespace {

struct VersionCase {
  std::string text;
  std::optional<std::uint32_t> major;  // nothing: no numbers
  std::uint32_t minor = 0;
};

TEST(ParseVersionNumbers, GivesTheFirstTwoNumbersOfAWellFormedVersionOnly) {
  const VersionCase cases[] = {
      {"7", 7, 0},
      {"1.0", 1, 0},
      {"2.10.3", 2, 10},
      {"0.0.0.0", 0, 0},
      {"65535.65535.65535.65535", 65535, 65535},
      {"01.002", 1, 2},
      {"", std::nullopt},
      {"1.0 beta", std::nullopt},
      {"v2.1", std::nullopt},
      {"1..2", std::nullopt},
      {"1.", std::nullopt},
      {".1", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1.65536", std::nullopt},
      // A run of digits that a 32-bit number would wrap back into range.
      {"4294967297.0", std::nullopt},
      {" 1.0", std::nullopt},
      {"1,0", std::nullopt},
  };
  for (const VersionCase& c : cases) {
    const auto numbers = ParseVersionNumbers(c.text);
    ASSERT_EQ(numbers.has_value(), c.major.has_value()) << '"' << c.text << '"';
    if (numbers) {
      EXPECT_EQ(numbers->major, *c.major) << c.text;
      EXPECT_EQ(numbers->minor, c.minor) << c.text;
    }
  }
}

}  // namespace
}  // namespace setup
