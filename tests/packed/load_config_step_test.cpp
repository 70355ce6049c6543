// The post-link step that points the load-configuration directory at the program's record and
// sets DependentLoadFlags, on small PE files made for the purpose.
#include "main/pe_load_config/load_config_step.h"

#include <gtest/gtest.h>

#include "packed/pe_layout.h"
#include "pe_fixture.h"

namespace setup {
namespace {

using test::kFixtureFirstSectionRaw;
using test::kFixtureFirstSectionRva;
using test::MakePe;

// A load-configuration record of `size` bytes whose Size field says `declared`.
std::vector<std::uint8_t> Record(std::uint32_t declared, std::size_t size = 64) {
  // Zero-filled, so that only the Size field at offset 0 tells the step how large the record
  // claims to be.
  std::vector<std::uint8_t> record(size, 0);
  pe::Put32(record, 0, declared);
  return record;
}

TEST(LoadConfigStep, PointsTheDirectoryAtTheRecordAndSetsTheFlags) {
  struct Case {
    const char* name;
    std::vector<test::FixtureSection> sections;
    std::uint32_t presetDirectoryRva;  // 0: the linker left the directory empty
    std::uint32_t expectedRva;         // 0: the step must fail and change nothing
  };
  // The fixture places the first section at RVA 0x1000, so the second section, .lcfg, lies at
  // 0x2000. A declared Size of 0x30 is too short, and 0x9000 lies outside the only section.
  const Case cases[] = {
      {"record in .lcfg, empty directory", {{".text", {}}, {".lcfg", Record(64)}}, 0, 0x2000},
      {"directory filled already (by a linker that can)",
       {{".rdata", Record(72, 72)}, {".lcfg", Record(64)}},
       0x1000,
       0x1000},
      {"no record anywhere", {{".text", {}}}, 0, 0},
      {"record too small for the field", {{".lcfg", Record(0x30)}}, 0, 0},
      {"directory points outside every section", {{".lcfg", Record(64)}}, 0x9000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> image = MakePe(c.sections);
    const auto layout = pe::ParseLayout(image);
    ASSERT_TRUE(layout);
    const std::uint32_t entry = layout->DirectoryEntryOffset(pe::kLoadConfigDirectory);
    // Stands in for a linker that filled the directory: the RVA goes at the entry and the size 64
    // at entry + 4.
    if (c.presetDirectoryRva != 0) {
      pe::Put32(image, entry, c.presetDirectoryRva);
      pe::Put32(image, entry + 4, 64);
    }
    // Kept to check that a failing call leaves every byte as it was.
    const std::vector<std::uint8_t> before = image;

    const std::string error = pe::SetDependentLoadFlags(image, pe::kLoadLibrarySearchSystem32);
    if (c.expectedRva == 0) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(image, before);
      continue;
    }
    EXPECT_EQ(error, "");
    EXPECT_EQ(pe::Get32(image, entry), c.expectedRva);
    // In the preset case the record declares 72 bytes, yet the directory keeps the size 64 it
    // already held.
    EXPECT_EQ(pe::Get32(image, entry + 4), 64u);
    EXPECT_EQ(pe::ReadDependentLoadFlags(image), pe::kLoadLibrarySearchSystem32);
  }
}

// The 64-bit record is laid out differently: the step must write where a 64-bit loader reads.
TEST(LoadConfigStep, SetsTheFlagsWhereThe64BitRecordHoldsThem) {
  std::vector<std::uint8_t> image = MakePe({{".lcfg", Record(96, 96)}}, /*pe32Plus=*/true);
  const auto layout = pe::ParseLayout(image);
  ASSERT_TRUE(layout && layout->pe32Plus);
  ASSERT_EQ(pe::SetDependentLoadFlags(image, pe::kLoadLibrarySearchSystem32), "");
  const std::uint32_t entry = layout->DirectoryEntryOffset(pe::kLoadConfigDirectory);
  EXPECT_EQ(pe::Get32(image, entry), kFixtureFirstSectionRva);
  EXPECT_EQ(pe::Get32(image, entry + 4), 96u);
  // In the 64-bit record, DependentLoadFlags lies at offset 0x4E; offset 0x36, its place in the
  // 32-bit record, must stay zero.
  EXPECT_EQ(pe::Get16(image, kFixtureFirstSectionRaw + 0x4E), pe::kLoadLibrarySearchSystem32);
  EXPECT_EQ(pe::Get16(image, kFixtureFirstSectionRaw + 0x36), 0u);
  EXPECT_EQ(pe::ReadDependentLoadFlags(image), pe::kLoadLibrarySearchSystem32);
}

TEST(LoadConfigStep, RefusesWhatIsNoPeFile) {
  // One input has MZ and nothing more; the other is 4096 bytes with no header at all.
  for (std::string text : {std::string("MZ but nothing more"), std::string(4096, 'x')}) {
    std::vector<std::uint8_t> image(text.begin(), text.end());
    EXPECT_FALSE(pe::SetDependentLoadFlags(image, 0x800).empty()) << text.substr(0, 20);
    EXPECT_EQ(pe::ReadDependentLoadFlags(image), std::nullopt);
  }
}

TEST(LoadConfigStep, KeepsAChecksumRightAndLeavesAMissingOneMissing) {
  for (const bool withChecksum : {false, true}) {
    std::vector<std::uint8_t> image = MakePe({{".lcfg", Record(64)}});
    const auto layout = pe::ParseLayout(image);
    // 0x12345 is only a nonzero old value. After the step, the field must hold the checksum of the
    // changed image, while a zero checksum stays zero.
    if (withChecksum) pe::Put32(image, layout->checksumOffset, 0x12345);
    ASSERT_EQ(pe::SetDependentLoadFlags(image, 0x800), "");
    const std::uint32_t expected =
        withChecksum ? pe::ComputeChecksum(image, layout->checksumOffset) : 0;
    EXPECT_EQ(pe::Get32(image, layout->checksumOffset), expected) << withChecksum;
  }
}

}  // namespace
}  // namespace setup
