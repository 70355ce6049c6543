// A small but well-formed PE file (32-bit, or 64-bit when asked) for tests of the code that reads and patches PE
// headers: DOS header, PE headers with 16 data directories, and the sections asked for, each
// with 0x200 bytes of file data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packed/pe_layout.h"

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

}  // namespace setup::test
