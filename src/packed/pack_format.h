// The layout of a packed medium: one Windows program that carries the whole distribution medium.
//
//   the Setup program, byte for byte as built
//   head      16 bytes: "SETUPMED", format version, 0
//   the medium's files, each stored as it lies on the medium ("!HZL" files stay compressed)
//   index     the stub's size, check and checksum field, then per file its name, place, size
//             and check
//   zeros     so that the file ends on a multiple of 8 (where a signature's table may follow)
//   trailer   40 bytes: "SETUPIDX", version, index size, index offset, pack start, index check,
//             the trailer's own check
//   [the Authenticode certificate table, appended by signing]
//
// Numbers are little-endian; names are CP1252 as "Setup.lst" names the files. The trailer is found
// at the end of the file, or, in a signed program, just before the certificate table that the
// PE header's security directory names. The head lets a program tell a pack that was cut short
// from a program that carries none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace setup::pack {

inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::array<std::uint8_t, 8> kHeadMagic = {'S', 'E', 'T', 'U', 'P', 'M', 'E', 'D'};
inline constexpr std::array<std::uint8_t, 8> kTrailerMagic = {'S', 'E', 'T', 'U',
                                                              'P', 'I', 'D', 'X'};
inline constexpr std::size_t kHeadSize = 16;
inline constexpr std::size_t kTrailerSize = 40;
// The end of a pack is aligned so, as the certificate table of a signature must be.
inline constexpr std::size_t kAlignment = 8;

struct Trailer {
  std::uint32_t indexSize = 0;
  std::uint64_t indexOffset = 0;
  std::uint64_t packStart = 0;  // where the head lies: the size of the Setup program
  std::uint32_t indexCrc = 0;
};

struct Entry {
  std::string name;  // as on the medium, CP1252
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
};

struct Index {
  std::uint64_t stubSize = 0;
  std::uint32_t stubCrc = 0;
  // The Setup program's PE checksum field as built; signing changes it in the packed file, and
  // the program installed as the uninstaller gets it back.
  std::uint32_t stubChecksumField = 0;
  std::vector<Entry> entries;
};

std::vector<std::uint8_t> EncodeHead();
bool IsHead(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodeTrailer(const Trailer& trailer);
// The trailer in `bytes` (kTrailerSize of them), or nothing when they are none or damaged.
// `magicSeen` tells whether the magic was there, which makes a damaged one a damaged pack.
std::optional<Trailer> DecodeTrailer(std::span<const std::uint8_t> bytes, bool& magicSeen);

std::vector<std::uint8_t> EncodeIndex(const Index& index);
// The index in `bytes`, or nothing when it cannot be read as one.
std::optional<Index> DecodeIndex(std::span<const std::uint8_t> bytes);

}  // namespace setup::pack
