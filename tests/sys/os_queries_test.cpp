/*
 * Checks the version queries. It covers how a platform id, major and minor number and service-pack
 * text map to an OS name, and which names count as having user accounts. It also covers how the
 * NT, administrator, user, computer and Windows directory lookups answer on a simulated machine
 * built by test::TempMachine. Each table row is passed to the function under test, and a failing
 * row prints its inputs, so one table covers many cases.
 */
#include "sys/os_queries.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"

namespace setup {
namespace {

// On platform 1 with minor 10, the name is 98SE only when 'A' is the second character of the
// service-pack text: ' A' gives 98SE, while 'A' and ' B' give 98. Minor 90 gives ME whatever the
// text. On platform 2, any major below 5 is NT, including 0xFFFFFFFF, which as a signed number is
// -1. 5.0 and 5.1 are 2000 and XP. Every other row, and any platform other than 1 or 2, is
// Unknown.
TEST(OsNameFromVersion, DecidesByPlatformMajorMinorAndServicePack) {
  const struct {
    std::uint32_t platform, major, minor;
    const char* servicePack;
    const char* name;
  } cases[] = {
      {1, 4, 0, "", "Windows 95"},
      {1, 4, 0, " C", "Windows 95"},
      {1, 4, 10, " A", "Windows 98SE"},
      {1, 4, 10, "", "Windows 98"},
      {1, 4, 10, "A", "Windows 98"},  // the letter must be the second character
      {1, 4, 10, " B", "Windows 98"},
      {1, 4, 90, " ", "Windows ME"},
      {1, 4, 3, "", "Unknown"},
      {1, 5, 0, "", "Unknown"},
      {2, 3, 51, "", "Windows NT"},
      {2, 4, 0, "Service Pack 6", "Windows NT"},
      {2, 0xFFFFFFFF, 0, "", "Windows NT"},  // major compared as a signed number
      {2, 5, 0, "", "Windows 2000"},
      {2, 5, 1, "Service Pack 2", "Windows XP"},
      {2, 5, 2, "", "Unknown"},  // Server 2003
      {2, 6, 0, "", "Unknown"},
      {2, 10, 0, "", "Unknown"},
      {0, 4, 0, "", "Unknown"},
      {3, 5, 1, "", "Unknown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OsNameFromVersion(OsVersion{c.platform, c.major, c.minor, 0, c.servicePack}), c.name)
        << c.platform << " " << c.major << "." << c.minor << " '" << c.servicePack << "'";
  }
  // With no version record at all the answer is Unknown, not an error.
  EXPECT_EQ(OsNameFromVersion(std::nullopt), "Unknown");
}

// Unlike OsNameFromVersion, the logged name also names later NT versions. For major 10 the build
// decides: 21999 is still Windows 10, and 22000 is the first Windows 11. Platform 1 with an
// NT-style 6.1 stays Unknown.
TEST(LoggedOsName, NamesTheSystemsAfterXpByTheirNumber) {
  const struct {
    std::uint32_t platform, major, minor, build;
    const char* name;
  } cases[] = {
      {2, 5, 1, 2600, "Windows XP"},  // the known names stay
      {1, 4, 90, 3000, "Windows ME"},   {2, 5, 2, 3790, "Windows XP x64"},
      {2, 6, 0, 6002, "Windows Vista"}, {2, 6, 1, 7601, "Windows 7"},
      {2, 6, 2, 9200, "Windows 8"},     {2, 6, 3, 9600, "Windows 8.1"},
      {2, 10, 0, 19045, "Windows 10"},  {2, 10, 0, 21999, "Windows 10"},
      {2, 10, 0, 22000, "Windows 11"},  {2, 10, 0, 26100, "Windows 11"},
      {2, 6, 4, 0, "Unknown"},          {2, 11, 0, 30000, "Unknown"},
      {1, 6, 1, 7601, "Unknown"},  // never a Windows 95 family system
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoggedOsName(OsVersion{c.platform, c.major, c.minor, c.build, ""}), c.name)
        << c.major << "." << c.minor << "." << c.build;
  }
  EXPECT_EQ(LoggedOsName(std::nullopt), "Unknown");
}

// Decided on the name string alone: only the three NT-family names answer true, and Unknown counts
// as having no accounts.
TEST(HasUserAccounts, OnlyTheNtFamilyNames) {
  for (const char* name : {"Windows NT", "Windows 2000", "Windows XP"})
    EXPECT_TRUE(HasUserAccounts(name));
  for (const char* name : {"Windows 95", "Windows 98", "Windows 98SE", "Windows ME", "Unknown"}) {
    EXPECT_FALSE(HasUserAccounts(name));
  }
}

// The machine's administrator flag counts only on platform 2. On platform 1, and with an all-zero
// version, both answers are false even with the flag set.
TEST(OsQueries, AnswerFromTheRunningSystem) {
  const struct {
    std::uint32_t platform, major, minor;
    bool administratorFlag;
    bool isNt, isAdministrator;
  } cases[] = {
      {2, 5, 1, true, true, true},
      {2, 5, 1, false, true, false},
      {1, 4, 10, true, false, false},  // no access tokens on the Windows 95 family
      {0, 0, 0, true, false, false},   // no version record at all
  };
  for (const auto& c : cases) {
    auto d = test::DescriptionFor(c.platform, c.major, c.minor);
    d.administrator = c.administratorFlag;
    test::TempMachine m(d);
    EXPECT_EQ(IsWindowsNT(m.platform().system), c.isNt) << c.platform;
    EXPECT_EQ(IsAdministrator(m.platform().system), c.isAdministrator) << c.platform;
  }
}

// Empty names give "All Users" for the user but an empty computer name, so only the user name has
// a fallback. The second machine uses the default TempMachine description, whose names the last
// two checks expect.
TEST(OsQueries, UserComputerAndWindowsDirectory) {
  sim::MachineDescription d;
  d.userName = "";
  d.computerName = "";
  d.windowsDir = "D:\\WINNT";
  test::TempMachine nameless(d);
  EXPECT_EQ(GetCurrentUserName(nameless.platform().system), "All Users");
  EXPECT_EQ(GetLocalComputerName(nameless.platform().system), "");
  EXPECT_EQ(GetWindowsDir(nameless.platform().files), "D:\\WINNT");

  test::TempMachine named;
  EXPECT_EQ(GetCurrentUserName(named.platform().system), "Benutzer1");
  EXPECT_EQ(GetLocalComputerName(named.platform().system), "PC1");
}

}  // namespace
}  // namespace setup
