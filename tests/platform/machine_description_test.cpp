#include "platform/sim/machine_description.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_machine.h"

namespace setup::sim {
namespace {

TEST(MachineDescription, RoundTripsThroughItsFile) {
  test::TempMachine m;
  MachineDescription d;
  d.version = OsVersion{1, 4, 10, 2222, " A"};
  d.userName = "Çağrı";  // UTF-8, as Windows holds it
  d.shortNames["C:\\Users\\Çağrı"] = "CAGRI~1";
  d.administrator = false;
  d.arguments = {"/S", "x"};
  d.shiftHeld = true;
  d.drives['E'] = "/tmp/e";
  d.protectedDirs = {"C:\\Programme", "C:\\WINDOWS"};
  d.colourDepth = 8;
  d.oemCodePage = 437;
  const auto file = m.dir() / "copy.ini";
  SaveMachineDescription(d, file);
  const MachineDescription back = LoadMachineDescription(file);
  EXPECT_EQ(back.version.platformId, 1u);
  EXPECT_EQ(back.version.minor, 10u);
  EXPECT_EQ(back.version.servicePack, " A");  // leading blank kept: it decides 98 SE
  EXPECT_EQ(back.userName, "Çağrı");
  EXPECT_EQ(back.shortNames, d.shortNames);
  EXPECT_FALSE(back.administrator);
  EXPECT_EQ(back.arguments, d.arguments);
  EXPECT_TRUE(back.shiftHeld);
  EXPECT_FALSE(back.controlHeld);
  EXPECT_EQ(back.drives.at('E'), "/tmp/e");
  EXPECT_EQ(back.protectedDirs, d.protectedDirs);
  EXPECT_EQ(back.colourDepth, 8);
  EXPECT_EQ(back.oemCodePage, 437);
}

// Every run of setup-sim writes its arguments into the description; a run killed meanwhile, or a
// write that fails, must leave the description before it whole.
TEST(MachineDescription, AFailedSaveLeavesTheOldDescription) {
  test::TempMachine m;
  const auto file = m.dir() / "kept.ini";
  MachineDescription d;
  d.drives['D'] = "/tmp/medium";
  SaveMachineDescription(d, file);
  // The new text cannot be written where it goes first.
  std::filesystem::create_directories(file.string() + ".new/in-the-way");
  d.drives.clear();
  EXPECT_ANY_THROW(SaveMachineDescription(d, file));
  EXPECT_EQ(LoadMachineDescription(file).drives.at('D'), "/tmp/medium");
}

TEST(MachineDescription, RejectsUnknownKeysAndBadNumbers) {
  test::TempMachine m;
  for (const char* text :
       {"[System]\nPlatformId=zwei\n", "[System]\nColour=1\n", "[Other]\n", "[Drives]\nDE=/x\n",
        "[System]\nno equals\n", "[System]\nOemCodePage=1252\n"}) {
    const auto file = m.dir() / "bad.ini";
    std::ofstream(file) << text;
    EXPECT_THROW(LoadMachineDescription(file), std::runtime_error) << text;
  }
}

}  // namespace
}  // namespace setup::sim
