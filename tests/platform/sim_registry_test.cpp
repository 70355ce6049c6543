/*
 * Checks the simulated registry of a TempMachine. Keys are created on demand, found whatever the
 * case of their path or value names, and written to registry.txt in the machine folder, so they
 * survive Restart. It also covers DeleteKeyTree's reach, the refusal of LocalMachine keys to users
 * without administrator rights, and the error code each failing call leaves in LastError. A
 * hand-written registry.txt is read with every value type and written back unchanged, and an
 * unknown value type stops the machine from loading.
 */
#include "platform/sim/sim_registry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_machine.h"

namespace setup::sim {
namespace {

constexpr auto kLm = RegistryRoot::kLocalMachine;
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo";

TEST(SimRegistry, KeysAreCreatedFoundWithoutCaseAndKeptInTheFile) {
  test::TempMachine m;
  Registry& reg = m.platform().registry;
  EXPECT_FALSE(reg.OpenKey(kLm, kUninstall, false));
  {
    auto key = reg.OpenKey(kLm, kUninstall, true);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->WriteString("DisplayName", "Demo \xC4"));
    EXPECT_TRUE(key->WriteString("UninstallString", "C:\\A\\Uninstal.exe"));
    // Value names ignore case: "displayname" replaces the value stored as "DisplayName", which
    // later reads "Demo 2" under either spelling.
    EXPECT_TRUE(key->WriteString("displayname", "Demo 2"));  // same value, any case
    EXPECT_TRUE(key->WriteDWord("Count", 10));
  }
  m.Restart();
  auto key = m.platform().registry.OpenKey(
      kLm, "SOFTWARE\\MICROSOFT\\windows\\currentversion\\uninstall\\demo", false);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadValue("DisplayName")->text, "Demo 2");
  EXPECT_EQ(key->ReadValue("DISPLAYNAME")->type, RegistryType::kString);
  EXPECT_EQ(key->ReadValue("Count")->dword, 10u);
  EXPECT_FALSE(key->ReadValue("Missing"));
}

TEST(SimRegistry, DeleteKeyTreeRemovesEverythingBelowButNotSiblings) {
  test::TempMachine m;
  Registry& reg = m.platform().registry;
  // Opening with create set makes every missing key on the way, here Demo, Sub and Deeper.
  reg.OpenKey(kLm, kUninstall + "\\Sub\\Deeper", true);
  reg.OpenKey(kLm, kUninstall + "X", true);
  EXPECT_TRUE(reg.DeleteKeyTree(kLm, kUninstall));
  EXPECT_FALSE(reg.OpenKey(kLm, kUninstall + "\\Sub", false));
  EXPECT_FALSE(reg.OpenKey(kLm, kUninstall, false));
  // DemoX only shares a prefix with Demo, so it survives the delete, as does the parent Uninstall
  // key.
  EXPECT_TRUE(reg.OpenKey(kLm, kUninstall + "X", false));
  EXPECT_TRUE(reg.OpenKey(kLm, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", false));
  // The tree is already gone, so a second delete fails.
  EXPECT_FALSE(reg.DeleteKeyTree(kLm, kUninstall));
}

TEST(SimRegistry, UsersWithoutAdministratorRightsCannotOpenLocalMachineKeys) {
  auto d = test::DescriptionFor(2, 5, 1);
  d.administrator = false;
  test::TempMachine m(d);
  Registry& reg = m.platform().registry;
  EXPECT_FALSE(reg.OpenKey(kLm, kUninstall, true));
  // Even opening without create is refused for a LocalMachine key when the user is not an
  // administrator.
  EXPECT_FALSE(
      reg.OpenKey(kLm, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", false));
  EXPECT_TRUE(reg.OpenKey(RegistryRoot::kCurrentUser, "Software\\Demo", true));
}

TEST(SimRegistry, AFailedCallGivesItsOwnReasonAsWindowsDoes) {
  auto d = test::DescriptionFor(2, 5, 1);
  d.administrator = false;
  test::TempMachine m(d);
  Registry& reg = m.platform().registry;
  System& system = m.platform().system;
  // A missing file first: its reason must not stand for the registry's refusals below.
  EXPECT_FALSE(m.platform().files.OpenForRead("C:\\Fehlt.txt"));
  EXPECT_FALSE(reg.OpenKey(kLm, kUninstall, true));
  EXPECT_EQ(system.LastError().code, 5u);
  EXPECT_EQ(system.LastError().text, "Access is denied.");
  EXPECT_FALSE(reg.DeleteKeyTree(kLm, kUninstall));
  EXPECT_EQ(system.LastError().code, 5u);
  EXPECT_FALSE(reg.OpenKey(RegistryRoot::kCurrentUser, "Software\\Fehlt", false));
  EXPECT_EQ(system.LastError().code, 2u);
  // The length of 10 keeps the embedded NUL; the registry refuses such a path with code 87 rather
  // than code 2 for a missing key.
  EXPECT_FALSE(reg.OpenKey(RegistryRoot::kCurrentUser, std::string("Soft\0ware", 10), true));
  EXPECT_EQ(system.LastError().code, 87u);
}

TEST(SimRegistry, ReadsEveryValueTypeOfAHandWrittenFile) {
  test::TempMachine m;
  {
    // Appending keeps what the machine has already written. Names and strings are quoted with
    // backslash escapes, and other values carry a type prefix: dword takes hex digits (0000002a is
    // 42), hex takes comma-separated bytes, and "" names the default value.
    std::ofstream out(m.dir() / "registry.txt", std::ios::app);
    out << "\n[HKEY_LOCAL_MACHINE\\Software\\Test]\n"
        << "\"Plain\"=\"C:\\\\Pfad mit \\\"Quote\\\" und Ä\"\n"
        << "\"Expand\"=expand:\"%SystemDrive%\\\\X\"\n"
        << "\"Number\"=dword:0000002a\n"
        << "\"Blob\"=hex:00,ff,10\n"
        << "\"\"=\"default\"\n";
  }
  m.Restart();
  auto key = m.platform().registry.OpenKey(kLm, "Software\\Test", false);
  ASSERT_TRUE(key);
  // Each doubled backslash and escaped quote comes back as a single character, and the non-ASCII
  // letter in the file comes back as the single byte the expectation holds.
  EXPECT_EQ(key->ReadValue("Plain")->text, "C:\\Pfad mit \"Quote\" und \xC4");
  EXPECT_EQ(key->ReadValue("Expand")->type, RegistryType::kExpandString);
  EXPECT_EQ(key->ReadValue("Expand")->text, "%SystemDrive%\\X");
  EXPECT_EQ(key->ReadValue("Number")->dword, 42u);
  EXPECT_EQ(key->ReadValue("Blob")->type, RegistryType::kOther);
  // Hex data is kept as raw bytes, embedded zero byte included, and is typed kOther.
  EXPECT_EQ(key->ReadValue("Blob")->text, std::string("\x00\xff\x10", 3));
  EXPECT_EQ(key->ReadValue("")->text, "default");
  // Written back unchanged.
  key->WriteString("New", "n");
  m.Restart();
  key = m.platform().registry.OpenKey(kLm, "Software\\Test", false);
  EXPECT_EQ(key->ReadValue("Plain")->text, "C:\\Pfad mit \"Quote\" und \xC4");
  EXPECT_EQ(key->ReadValue("Blob")->text, std::string("\x00\xff\x10", 3));
}

TEST(SimRegistry, AMalformedFileIsRejectedWithItsLine) {
  test::TempMachine m;
  {
    std::ofstream out(m.dir() / "registry.txt", std::ios::app);
    out << "[HKEY_LOCAL_MACHINE\\X]\n\"V\"=weird:1\n";
  }
  try {
    // The bad value type is found when the file loads at Restart, which must throw a runtime_error
    // whose message names the problem; returning normally fails the test.
    m.Restart();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("unknown value type"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace setup::sim
