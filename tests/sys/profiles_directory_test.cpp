/*
 * Checks GetProfilesDirectory, which reads ProfilesDirectory from the ProfileList key under
 * HKEY_LOCAL_MACHINE on a simulated machine, falling back to a fixed folder when the value cannot
 * be used. The NT key is read on platform 2 and the other key on platform 1. An expandable string
 * has %SystemDrive% replaced with the drive of the Windows directory, and a value that is not text
 * throws SetupError.
 */
#include "sys/profiles_directory.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"
#include "sys/setup_error.h"

namespace setup {
namespace {

const char* kNtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
const char* k9xKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ProfileList";

// One table row: the machine's version and rights, where and as what type the value is stored, the
// Windows directory, and the expected result.
struct ProfileCase {
  const char* what;
  std::uint32_t platform, major, minor;
  bool administrator;
  const char* key;  // where the value is put; nullptr: no key at all
  RegistryType type;
  const char* value;
  const char* windowsDir;
  const char* expected;
};

TEST(GetProfilesDirectory, ReadsTheProfileListOrFallsBack) {
  // Expected whenever the value is unusable: blank, missing, in a missing key, read by a user
  // without administrator rights on NT, or stored only under the NT key on platform 1.
  const char* fallback = "C:\\Dokumente und Einstellungen";
  const ProfileCase cases[] = {
      {"xp expandable", 2, 5, 1, true, kNtKey, RegistryType::kExpandString,
       "%SystemDrive%\\Documents and Settings", "D:\\WINNT", "D:\\Documents and Settings"},
      {"plain string", 2, 5, 0, true, kNtKey, RegistryType::kString, "E:\\Profile", "C:\\WINNT",
       "E:\\Profile"},
      {"lower-case variable stays", 2, 5, 1, true, kNtKey, RegistryType::kString,
       "%systemdrive%\\Profile", "C:\\WINDOWS", "%systemdrive%\\Profile"},
      {"not trimmed", 2, 5, 1, true, kNtKey, RegistryType::kString, " C:\\P ", "C:\\WINDOWS",
       " C:\\P "},
      {"blank value", 2, 5, 1, true, kNtKey, RegistryType::kString, " \t", "C:\\WINDOWS", fallback},
      {"no value", 2, 5, 1, true, kNtKey, RegistryType::kString, nullptr, "C:\\WINDOWS", fallback},
      {"no key", 2, 5, 1, true, nullptr, RegistryType::kString, nullptr, "C:\\WINDOWS", fallback},
      {"user without rights", 2, 5, 1, false, kNtKey, RegistryType::kString, "E:\\Profile",
       "C:\\WINDOWS", fallback},
      {"windows 98 key", 1, 4, 10, false, k9xKey, RegistryType::kString, "C:\\WINDOWS\\Profiles",
       "C:\\WINDOWS", "C:\\WINDOWS\\Profiles"},
      {"windows 98 ignores the nt key", 1, 4, 10, false, kNtKey, RegistryType::kString,
       "E:\\Profile", "C:\\WINDOWS", fallback},
  };
  for (const auto& c : cases) {
    auto d = test::DescriptionFor(c.platform, c.major, c.minor);
    d.administrator = c.administrator;
    d.windowsDir = c.windowsDir;
    test::TempMachine m(d);
    // The NT key is removed first so that each machine holds only what the row puts in, which the
    // "no key" and platform 1 rows depend on.
    m.machine().registry().DeleteTree(RegistryRoot::kLocalMachine, kNtKey);
    if (c.key) {
      m.machine().registry().CreateKey(RegistryRoot::kLocalMachine, c.key);
      if (c.value) {
        m.machine().registry().SetValue(RegistryRoot::kLocalMachine, c.key, "ProfilesDirectory",
                                        {c.type, c.value, 0});
      }
    }
    EXPECT_EQ(GetProfilesDirectory(m.platform()), c.expected) << c.what;
  }
}

// A DWORD value throws instead of falling back. The message is compared byte for byte with what
// the program produces.
TEST(GetProfilesDirectory, AValueThatIsNoTextFails) {
  test::TempMachine m;
  m.machine().registry().SetValue(RegistryRoot::kLocalMachine, kNtKey, "ProfilesDirectory",
                                  {RegistryType::kDWord, "", 1});
  try {
    GetProfilesDirectory(m.platform());
    // Reached only if no exception was thrown.
    FAIL() << "no error";
  } catch (const SetupError& e) {
    EXPECT_STREQ(e.what(), "Ung\xFCltiger Datentyp f\xFCr 'ProfilesDirectory'");
  }
}

}  // namespace
}  // namespace setup
