/*
 * Checks the Windows path string helpers: adding a trailing backslash, replacing substrings, and
 * splitting a path into folder and file name, one call per table row.
 */
#include "sys/paths.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// An empty string stays empty rather than becoming a lone backslash, while a bare drive such as
// "C:" does get one.
TEST(AddBackslash, AppendsExactlyOneWhereMissing) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""}, {"C:", "C:\\"}, {"C:\\App\\", "C:\\App\\"}, {"C:\\App", "C:\\App\\"}, {"\\", "\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddBackslash(c.in), c.out) << c.in;
}

// Matching is case-sensitive, and an empty search string changes nothing. After a match the scan
// resumes behind it, so "aaaa" with "aa" to "a" matches twice and gives "aa", not "a".
TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanningInsertedText) {
  const struct {
    const char* s;
    const char* from;
    const char* to;
    const char* out;
  } cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},
      {"abc", "", "x", "abc"},
      {"%SystemDrive%\\Dokumente", "%SystemDrive%", "D:", "D:\\Dokumente"},
      {"%systemdrive%\\x", "%SystemDrive%", "D:", "%systemdrive%\\x"},
      {"abab", "ab", "", ""},
      {"xyz", "q", "r", "xyz"},
      {"aaaa", "aa", "a", "aa"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.s, c.from, c.to), c.out) << c.s;
}

// The folder part keeps its separator, so ExtractFilePath followed by ExtractFileName rebuilds the
// input. A path ending in a backslash has an empty file name.
TEST(ExtractFilePath, SplitsAtTheLastBackslashOrDriveColon) {
  const struct {
    const char* in;
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\CD\\Setup.exe", "C:\\CD\\", "Setup.exe"},
      {"C:\\Setup.exe", "C:\\", "Setup.exe"},
      {"C:Setup.exe", "C:", "Setup.exe"},
      {"Setup.exe", "", "Setup.exe"},
      {"C:\\Programme\\Demo\\", "C:\\Programme\\Demo\\", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.in), c.path) << c.in;
    EXPECT_EQ(ExtractFileName(c.in), c.name) << c.in;
  }
}

}  // namespace
}  // namespace setup
