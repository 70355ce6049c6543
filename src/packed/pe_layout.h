// Where the fields that the packed medium and the load-configuration step touch lie in a PE
// file (a Windows program). Only the headers are looked at; nothing is loaded or run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace setup::pe {

// Indexes of the data directories this project uses.
inline constexpr std::uint32_t kResourceDirectory = 2;     // the resources
inline constexpr std::uint32_t kSecurityDirectory = 4;     // the Authenticode certificate table
inline constexpr std::uint32_t kLoadConfigDirectory = 10;  // the load configuration

// What a program asks of the loader for the DLLs the system loads on its behalf.
inline constexpr std::uint16_t kLoadLibrarySearchSystem32 = 0x0800;

struct Section {
  std::string name;  // up to 8 characters, as stored
  std::uint32_t virtualSize = 0;
  std::uint32_t virtualAddress = 0;
  std::uint32_t rawSize = 0;
  std::uint32_t rawOffset = 0;
};

// One entry of the data directory: an address (a file offset for the security directory, an
// RVA for all others) and a size.
struct DataDirectory {
  std::uint32_t address = 0;
  std::uint32_t size = 0;
};

struct Layout {
  std::uint32_t headerOffset = 0;     // of the "PE\0\0" signature
  std::uint16_t machine = 0;          // the file header's Machine: 0x14C i386, 0x8664 x86-64
  bool pe32Plus = false;              // 64-bit optional header
  std::uint32_t checksumOffset = 0;   // file offset of the optional header's CheckSum
  std::uint32_t directoryOffset = 0;  // file offset of data directory entry 0
  std::uint32_t directoryCount = 0;
  std::uint32_t symbolTableOffset = 0;  // COFF symbols (unstripped programs), 0 when none
  std::uint32_t symbolCount = 0;
  std::vector<Section> sections;

  // The file offset of directory entry `index`; 0 when the headers have no such entry.
  std::uint32_t DirectoryEntryOffset(std::uint32_t index) const;
  // The section that holds `rva`, or nullptr.
  const Section* SectionOfRva(std::uint32_t rva) const;
  // The end of the data the sections occupy in the file (symbols not counted).
  std::uint32_t SectionDataEnd() const;
};

// The layout of the PE file whose first bytes are `head` (at least the whole headers: the DOS
// header, the PE headers and the section table), or nothing when they are not those of a PE
// file or do not hold all of them.
std::optional<Layout> ParseLayout(std::span<const std::uint8_t> head);

// The data directory entry `index` read from `head`; a zero entry when it is missing.
DataDirectory ReadDirectory(const Layout& layout, std::span<const std::uint8_t> head,
                            std::uint32_t index);

// The PE checksum of `image` as the loader computes it: 16-bit sums with the carries folded in,
// skipping the CheckSum field at `checksumOffset`, plus the file's length.
std::uint32_t ComputeChecksum(std::span<const std::uint8_t> image, std::uint32_t checksumOffset);

// Little-endian access to a byte buffer.
std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at);
void Put16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value);
void Put32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value);

}  // namespace setup::pe
