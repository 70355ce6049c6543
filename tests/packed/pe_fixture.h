// A small but well-formed PE file (32-bit, or 64-bit when asked) for tests of the code that reads
// and patches PE headers: DOS header, PE headers with 16 data directories, and the sections asked
// for, each with 0x200 bytes of file data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "packed/pe_layout.h"
#include "packed/setup_program.h"

namespace setup::test {

struct FixtureSection {
  std::string name;
  std::vector<std::uint8_t> data;  // at most 0x200 bytes, the rest of the file data is zeros
};

inline constexpr std::uint32_t kFixturePeOffset = 0x40;
inline constexpr std::uint32_t kFixtureFirstSectionRaw = 0x200;
inline constexpr std::uint32_t kFixtureFirstSectionRva = 0x1000;

inline std::vector<std::uint8_t> MakePe(const std::vector<FixtureSection>& sections,
                                        bool pe32Plus = false) {
  // The optional header with its 16 directories: 224 bytes, 240 in the 64-bit format.
  const std::uint16_t optionalSize = pe32Plus ? 240 : 224;
  std::vector<std::uint8_t> image(kFixtureFirstSectionRaw + 0x200 * sections.size(), 0);
  image[0] = 'M';
  image[1] = 'Z';
  pe::Put32(image, 0x3C, kFixturePeOffset);
  pe::Put32(image, kFixturePeOffset, 0x00004550);
  const std::uint32_t file = kFixturePeOffset + 4;
  pe::Put16(image, file, pe32Plus ? 0x8664 : 0x14C);  // x86-64 or i386
  pe::Put16(image, file + 2, static_cast<std::uint16_t>(sections.size()));
  pe::Put16(image, file + 16, optionalSize);
  const std::uint32_t optional = file + 20;
  pe::Put16(image, optional, pe32Plus ? 0x20B : 0x10B);
  pe::Put32(image, optional + (pe32Plus ? 108 : 92), 16);
  std::uint32_t header = optional + optionalSize;
  for (std::size_t i = 0; i < sections.size(); ++i, header += 40) {
    const FixtureSection& s = sections[i];
    for (std::size_t c = 0; c < s.name.size() && c < 8; ++c) {
      image[header + c] = static_cast<std::uint8_t>(s.name[c]);
    }
    const auto raw = static_cast<std::uint32_t>(kFixtureFirstSectionRaw + 0x200 * i);
    pe::Put32(image, header + 8, 0x200);
    pe::Put32(image, header + 12, static_cast<std::uint32_t>(kFixtureFirstSectionRva + 0x1000 * i));
    pe::Put32(image, header + 16, 0x200);
    pe::Put32(image, header + 20, raw);
    std::copy(s.data.begin(), s.data.end(), image.begin() + raw);
  }
  return image;
}

// A PE file like Setup.exe as far as setup-medium looks: a code section and a resource section
// whose tree holds the mark of this project's Setup program (RCDATA "SETUP_PROGRAM"), or,
// with `mark` other than that text, a program that only resembles it.
inline std::vector<std::uint8_t> MakeSetupProgram(
    bool pe32Plus = false, std::string_view mark = pe::kSetupProgramMarkText,
    std::u16string_view name = pe::kSetupProgramMarkName) {
  const std::uint32_t rva = kFixtureFirstSectionRva + 0x1000;  // of the second section
  std::vector<std::uint8_t> tree(0x200, 0);
  const auto directory = [&](std::uint32_t at, bool named) {
    pe::Put16(tree, at + (named ? 12 : 14), 1);
  };
  directory(0x00, false);  // the types: RT_RCDATA
  pe::Put32(tree, 0x10, 10);
  pe::Put32(tree, 0x14, 0x80000000u | 0x18);
  directory(0x18, true);  // the names: one named entry
  pe::Put32(tree, 0x28, 0x80000000u | 0x60);
  pe::Put32(tree, 0x2C, 0x80000000u | 0x30);
  directory(0x30, false);  // the languages: English (United States)
  pe::Put32(tree, 0x40, 0x409);
  pe::Put32(tree, 0x44, 0x48);
  pe::Put32(tree, 0x48, rva + 0x90);  // the data entry
  pe::Put32(tree, 0x4C, static_cast<std::uint32_t>(mark.size()));
  pe::Put16(tree, 0x60, static_cast<std::uint16_t>(name.size()));
  for (std::size_t i = 0; i < name.size(); ++i) pe::Put16(tree, 0x62 + 2 * i, name[i]);
  std::copy(mark.begin(), mark.end(), tree.begin() + 0x90);
  std::vector<std::uint8_t> image =
      MakePe({{".text", std::vector<std::uint8_t>(300, 0x90)}, {".rsrc", tree}}, pe32Plus);
  const std::uint32_t directories = kFixturePeOffset + 4 + 20 + (pe32Plus ? 112 : 96);
  pe::Put32(image, directories + 8 * pe::kResourceDirectory, rva);
  pe::Put32(image, directories + 8 * pe::kResourceDirectory + 4, 0xC0);
  return image;
}

inline std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace setup::test
