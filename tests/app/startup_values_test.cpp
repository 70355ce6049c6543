/*
 * These tests check LoadStartupValues, which reads the start values (program name, link name,
 * default path, start menu folder, group name) from the file it is given into a SetupState. Every
 * state is first prepared by InitialiseProcessStart, as at a real start, on a simulated machine
 * with its own files and registry. After the file, the default path may be replaced by the
 * directory of an earlier installation's UninstallString. A 32-bit program on 64-bit Windows may
 * then have that path moved to the folder of the 32-bit programs. A registry value of the wrong
 * type throws only after the file's values are stored.
 */
#include "app/startup_values.h"

#include <gtest/gtest.h>

#include "app/process_start.h"
#include "support/temp_machine.h"
#include "sys/cp1252.h"
#include "sys/setup_error.h"

namespace setup {
namespace {

// The [StartMenu] Folder value DemoKey is also the last part of kUninstallKey; the uninstall tests
// rely on this pairing.
const std::string kSetupLst =
    "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n"
    "[StartMenu]\r\nFolder=DemoKey\r\n"
    "[Group]\r\nName=Demo Gruppe\r\n"
    "[programfiles]\r\n1=DEMO.EX_\r\n";
const std::string kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\DemoKey";

// The uninstall entry an earlier installation left behind.
void PutUninstallString(test::TempMachine& machine, RegistryType type, const std::string& text) {
  // The key is created first so that SetValue has a key to write into; the value is stored with
  // the given type even when it is not a string.
  sim::RegistryStore& registry = machine.machine().registry();
  registry.CreateKey(RegistryRoot::kLocalMachine, kUninstallKey);
  ASSERT_TRUE(registry.SetValue(RegistryRoot::kLocalMachine, kUninstallKey, "UninstallString",
                                RegistryValue{type, text, 7}));
}

class StartupValuesTest : public ::testing::Test {
 protected:
  // Tests that use this fixture start from the state the process start produces, as
  // LoadStartupValues expects.
  StartupValuesTest() { InitialiseProcessStart(machine_.platform().system, state_); }

  test::TempMachine machine_;
  SetupState state_;
};

// With no link name in the file, LinkName takes the value of [General] Name.
TEST_F(StartupValuesTest, InstallerTakesTheValuesOfSetupLst) {
  machine_.PutFile("D:\\Setup.lst", kSetupLst);
  LoadStartupValues(machine_.platform(), state_, "Setup.lst");
  EXPECT_EQ(state_.ProgramName, "Demo");
  EXPECT_EQ(state_.LinkName, "Demo");
  EXPECT_EQ(state_.DefaultPath, "C:\\Programme\\Demo");
  EXPECT_EQ(state_.StartMenuFolder, "DemoKey");
  EXPECT_EQ(state_.GroupName, "Demo Gruppe");
  // The key is opened with creation allowed, so a first installation leaves it behind empty.
  EXPECT_TRUE(machine_.machine().registry().KeyExists(RegistryRoot::kLocalMachine, kUninstallKey));
}

// A missing Name gives "Programm", but "Name=" with nothing after it gives an empty name, so a
// present entry wins even when empty. "C:\App" and "Unbenannt" are what remain when the file names
// no path or folder. LinkName and GroupName stay empty.
TEST_F(StartupValuesTest, MissingAndEmptyEntriesGiveTheirDefaultsOrNothing) {
  const struct {
    const char* name;
    std::string file;
    const char* programName;
    const char* linkName;
    const char* defaultPath;
    const char* startMenuFolder;
  } cases[] = {
      {"no General and no Group section", "[Items]\r\nDEMO.EXE=Demo\r\n", "Programm", "", "C:\\App",
       "Unbenannt"},
      {"Name with nothing after the equals sign", "[General]\r\nName=\r\n", "", "", "C:\\App",
       "Unbenannt"},
      {"empty file", "", "Programm", "", "C:\\App", "Unbenannt"},
  };
  // Each case rewrites the same file and uses a fresh state, so no value carries over between
  // cases.
  for (const auto& c : cases) {
    machine_.PutFile("D:\\Setup.lst", c.file);
    SetupState state;
    InitialiseProcessStart(machine_.platform().system, state);
    LoadStartupValues(machine_.platform(), state, "Setup.lst");
    EXPECT_EQ(state.ProgramName, c.programName) << c.name;
    EXPECT_EQ(state.LinkName, c.linkName) << c.name;
    EXPECT_EQ(state.DefaultPath, c.defaultPath) << c.name;
    EXPECT_EQ(state.StartMenuFolder, c.startMenuFolder) << c.name;
    EXPECT_EQ(state.GroupName, "") << c.name;
  }
}

// Because the program path is the uninstaller's, the start directory is its folder. The log is
// stored as INSTALL1.LOG yet is found as install1.log.
TEST_F(StartupValuesTest, UninstallerTakesTheValuesOfTheLog) {
  machine_.machine().description().programPath = "C:\\Programme\\Demo\\Uninstal.exe";
  SetupState state;
  InitialiseProcessStart(machine_.platform().system, state);
  machine_.PutFile("C:\\Programme\\Demo\\INSTALL1.LOG",
                   "[General]\r\nName=Demo\r\n[InstalledFiles]\r\nFile1=c:\\x.exe\r\n"
                   "[Group]\r\nName=Demo\r\n[StartMenu]\r\nFolder=DemoKey\r\n");
  LoadStartupValues(machine_.platform(), state, "install1.log");
  EXPECT_EQ(state.ProgramName, "Demo");
  EXPECT_EQ(state.LinkName, "Demo");
  // The log has no defaultPath and no uninstall entry exists, so the path from the process start
  // stays.
  EXPECT_EQ(state.DefaultPath, "C:\\App");
  EXPECT_EQ(state.StartMenuFolder, "DemoKey");
  EXPECT_EQ(state.GroupName, "Demo");
}

// The directory part of UninstallString replaces the file's path only when that directory exists.
// A quoted path loses its quotes and anything after the closing quote, and an opening quote
// without a closing one is still removed. An expandable string is used unexpanded. A missing
// directory, a bare file name, an empty value, or a user who cannot open the key all keep the path
// from Setup.lst.
TEST_F(StartupValuesTest, AnEarlierInstallationProposesItsDirectory) {
  const struct {
    const char* name;
    RegistryType type;
    std::string uninstallString;
    bool administrator;
    const char* defaultPath;
  } cases[] = {
      {"plain string", RegistryType::kString, "C:\\Alt\\Demo\\Uninstal.exe", true, "C:\\Alt\\Demo"},
      {"expandable string taken as stored", RegistryType::kExpandString,
       "C:\\Alt\\Demo\\Uninstal.exe", true, "C:\\Alt\\Demo"},
      {"directory that no longer exists", RegistryType::kString, "C:\\Weg\\Uninstal.exe", true,
       "C:\\Programme\\Demo"},
      {"quoted, as written today", RegistryType::kString, "\"C:\\Alt\\Demo\\Uninstal.exe\"", true,
       "C:\\Alt\\Demo"},
      {"quoted with arguments after it", RegistryType::kString,
       "\"C:\\Alt\\Demo\\Uninstal.exe\" /QUIET", true, "C:\\Alt\\Demo"},
      {"opening quote without its closing one", RegistryType::kString,
       "\"C:\\Alt\\Demo\\Uninstal.exe", true, "C:\\Alt\\Demo"},
      {"no directory part", RegistryType::kString, "Uninstal.exe", true, "C:\\Programme\\Demo"},
      {"empty value", RegistryType::kString, "", true, "C:\\Programme\\Demo"},
      {"user who may not open the key", RegistryType::kString, "C:\\Alt\\Demo\\Uninstal.exe", false,
       "C:\\Programme\\Demo"},
  };
  for (const auto& c : cases) {
    test::TempMachine machine;
    machine.machine().description().administrator = c.administrator;
    machine.PutFile("D:\\Setup.lst", kSetupLst);
    // This file makes C:\Alt\Demo an existing directory, while C:\Weg is left missing.
    machine.PutFile("C:\\Alt\\Demo\\Uninstal.exe", "MZ");
    PutUninstallString(machine, c.type, c.uninstallString);
    SetupState state;
    InitialiseProcessStart(machine.platform().system, state);
    LoadStartupValues(machine.platform(), state, "Setup.lst");
    EXPECT_EQ(state.DefaultPath, c.defaultPath) << c.name;
  }
}

// The program-files folders as the running program's view of the registry names them: on
// 64-bit Windows a 32-bit program reads "Program Files (x86)" as ProgramFilesDir and as
// ProgramFilesDir (x86), which 32-bit Windows lacks; ProgramW6432Dir (Windows 7 and later)
// names the folder of the 64-bit programs.
TEST_F(StartupValuesTest, A32BitProgramOn64BitWindowsProposesTheFolderOfThe32BitPrograms) {
  const char* const x86 = "C:\\Program Files (x86)";
  const char* const x64 = "C:\\Program Files";
  const struct {
    const char* name;
    const char* defaultPath;
    const char* programFilesDir;  // nullptr: not in the registry
    const char* x86Dir;
    const char* w6432Dir;
    const char* expected;
  } cases[] = {
      {"German name", "C:\\Programme\\Demo", x86, x86, x64, "C:\\Program Files (x86)\\Demo"},
      {"English name in another case", "c:\\program files\\Firma\\Demo", x86, x86, x64,
       "C:\\Program Files (x86)\\Firma\\Demo"},
      {"without ProgramW6432Dir (Vista)", "C:\\Program Files\\Demo", x86, x86, nullptr,
       "C:\\Program Files (x86)\\Demo"},
      {"only ProgramFilesDir (x86)", "C:\\Programme\\Demo", nullptr, x86, nullptr,
       "C:\\Program Files (x86)\\Demo"},
      {"German XP x64", "C:\\Programme\\Demo", "C:\\Programme (x86)", "C:\\Programme (x86)",
       nullptr, "C:\\Programme (x86)\\Demo"},
      {"the 64-bit folder by its path", "C:\\Apps64\\Demo", "C:\\Apps32", "C:\\Apps32",
       "C:\\Apps64", "C:\\Apps32\\Demo"},
      {"the folders on another drive", "D:\\Programme\\Demo", "D:\\Program Files (x86)",
       "D:\\Program Files (x86)", "D:\\Program Files", "D:\\Program Files (x86)\\Demo"},
      {"usual names only on their drive", "C:\\Programme\\Demo", "D:\\Program Files (x86)",
       "D:\\Program Files (x86)", "D:\\Program Files", "C:\\Programme\\Demo"},
      {"already the folder of the 32-bit programs", "C:\\Program Files (x86)\\Demo", x86, x86, x64,
       "C:\\Program Files (x86)\\Demo"},
      {"a folder elsewhere", "C:\\Anwendungen\\Demo", x86, x86, x64, "C:\\Anwendungen\\Demo"},
      {"a name that only begins alike", "C:\\Programme2\\Demo", x86, x86, x64,
       "C:\\Programme2\\Demo"},
      {"the root itself", "C:\\Programme", x86, x86, x64, "C:\\Programme"},
      {"a 64-bit program's view", "C:\\Programme\\Demo", x64, x86, x64, "C:\\Programme\\Demo"},
      {"32-bit Windows", "C:\\Programme\\Demo", "C:\\Programme", nullptr, nullptr,
       "C:\\Programme\\Demo"},
      {"no folders in the registry", "C:\\Programme\\Demo", nullptr, nullptr, nullptr,
       "C:\\Programme\\Demo"},
  };
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion";
  for (const auto& c : cases) {
    test::TempMachine machine;
    sim::RegistryStore& registry = machine.machine().registry();
    registry.CreateKey(RegistryRoot::kLocalMachine, key);
    for (const auto& [name, value] :
         {std::pair{"ProgramFilesDir", c.programFilesDir},
          std::pair{"ProgramFilesDir (x86)", c.x86Dir}, std::pair{"ProgramW6432Dir", c.w6432Dir}}) {
      // A null entry leaves the value out of the registry entirely, so the case sees it as absent.
      if (value) {
        registry.SetValue(RegistryRoot::kLocalMachine, key, name,
                          {RegistryType::kString, value, 0});
      }
    }
    // No uninstall entry exists here, so only the folder mapping can change the path written to
    // the file.
    machine.PutFile("D:\\Setup.lst", std::string("[General]\r\nName=Demo\r\ndefaultPath=") +
                                         c.defaultPath + "\r\n[StartMenu]\r\nFolder=DemoKey\r\n");
    SetupState state;
    InitialiseProcessStart(machine.platform().system, state);
    LoadStartupValues(machine.platform(), state, "Setup.lst");
    EXPECT_EQ(state.DefaultPath, c.expected) << c.name;
  }
}

// A DWORD UninstallString makes LoadStartupValues throw SetupError, but the names and path from
// the file are already stored by then.
TEST_F(StartupValuesTest, AValueOfAnotherTypeFailsAfterTheFileIsRead) {
  machine_.PutFile("D:\\Setup.lst", kSetupLst);
  machine_.PutFile("C:\\Alt\\Demo\\Uninstal.exe", "MZ");
  PutUninstallString(machine_, RegistryType::kDWord, "C:\\Alt\\Demo\\Uninstal.exe");
  try {
    LoadStartupValues(machine_.platform(), state_, "Setup.lst");
    ADD_FAILURE() << "no error";
  } catch (const SetupError& e) {
    // _cp gives the literal as CP1252 bytes, so it compares byte for byte with the message.
    EXPECT_EQ(std::string(e.what()), std::string("Ungültiger Datentyp für 'UninstallString'"_cp));
  }
  EXPECT_EQ(state_.ProgramName, "Demo");
  EXPECT_EQ(state_.LinkName, "Demo");
  EXPECT_EQ(state_.GroupName, "Demo Gruppe");
  // The path is still the file's, because the registry value was rejected.
  EXPECT_EQ(state_.DefaultPath, "C:\\Programme\\Demo");
}

}  // namespace
}  // namespace setup
