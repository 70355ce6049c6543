/*
 * Reads the headers of a PE file from a byte buffer into a Layout. ParseLayout checks the MZ and
 * PE signatures, records where the CheckSum field and the data directory lie, and collects the
 * section table. Each read is checked against the buffer's size first, so a short or damaged head
 * gives nothing instead of a read past its end. The Layout methods and ReadDirectory then work
 * from those recorded offsets against the same head, while ComputeChecksum takes a whole image.
 */
#include "packed/pe_layout.h"

#include <algorithm>

namespace setup::pe {

namespace {

constexpr std::uint32_t kDosHeaderSize = 64;
constexpr std::uint32_t kLfanewOffset = 0x3C;
constexpr std::uint32_t kFileHeaderSize = 20;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;

}  // namespace

std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Each byte is widened before shifting, so the shift by 24 is done on an unsigned value; bytes 01
// 02 03 04 give 0x04030201.
std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void Put16(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
  // Least significant byte first, the inverse of Get32; the caller must make sure that at + 4 fits
  // in the buffer.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Layout::DirectoryEntryOffset(std::uint32_t index) const {
  // Entries are 8 bytes apart: with directoryOffset 0x98, entry 4 lies at 0xB8. Zero can mean
  // "none" because entry 0 always lies after the DOS and file headers.
  return index < directoryCount ? directoryOffset + 8 * index : 0;
}

const Section* Layout::SectionOfRva(std::uint32_t rva) const {
  for (const Section& s : sections) {
    // The larger of the two sizes counts, so an RVA in raw data beyond VirtualSize still finds its
    // section; the first match wins.
    const std::uint32_t extent = std::max(s.virtualSize, s.rawSize);
    if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) return &s;
  }
  return nullptr;
}

std::uint32_t Layout::SectionDataEnd() const {
  std::uint32_t end = 0;
  for (const Section& s : sections) {
    // Sections with no data in the file do not count, whatever their rawOffset holds.
    if (s.rawSize != 0) end = std::max(end, s.rawOffset + s.rawSize);
  }
  return end;
}

std::optional<Layout> ParseLayout(std::span<const std::uint8_t> head) {
  if (head.size() < kDosHeaderSize || head[0] != 'M' || head[1] != 'Z') return std::nullopt;
  Layout layout;
  layout.headerOffset = Get32(head, kLfanewOffset);
  // Computed in 64 bits, so a huge e_lfanew cannot wrap around and slip past the size check below.
  const std::uint64_t fileHeader = std::uint64_t{layout.headerOffset} + 4;
  if (fileHeader + kFileHeaderSize > head.size()) return std::nullopt;
  if (Get32(head, layout.headerOffset) != 0x00004550) return std::nullopt;  // "PE\0\0"

  layout.machine = Get16(head, fileHeader);
  const std::uint16_t sectionCount = Get16(head, fileHeader + 2);
  layout.symbolTableOffset = Get32(head, fileHeader + 8);
  layout.symbolCount = Get32(head, fileHeader + 12);
  const std::uint16_t optionalSize = Get16(head, fileHeader + 16);
  const std::uint64_t optional = fileHeader + kFileHeaderSize;
  // Fewer than 2 bytes would leave no room for the magic read next.
  if (optional + optionalSize > head.size() || optionalSize < 2) return std::nullopt;

  const std::uint16_t magic = Get16(head, optional);
  if (magic != kPe32Magic && magic != kPe32PlusMagic) return std::nullopt;
  layout.pe32Plus = magic == kPe32PlusMagic;
  // The fixed part of the optional header ends with NumberOfRvaAndSizes; the directories
  // follow it.
  const std::uint32_t countField = layout.pe32Plus ? 108 : 92;
  if (optionalSize < countField + 4) return std::nullopt;
  // CheckSum sits 64 bytes into the optional header in both the 32-bit and the 64-bit form.
  layout.checksumOffset = static_cast<std::uint32_t>(optional + 64);
  layout.directoryOffset = static_cast<std::uint32_t>(optional + countField + 4);
  const std::uint32_t declared = Get32(head, optional + countField);
  // Only the entries that fit into the optional header as its size declares count.
  layout.directoryCount = std::min(declared, (optionalSize - countField - 4) / 8u);

  const std::uint64_t table = optional + optionalSize;
  // The whole section table must lie in `head`; a table cut short gives no layout at all.
  if (table + std::uint64_t{sectionCount} * kSectionHeaderSize > head.size()) return std::nullopt;
  for (std::uint16_t i = 0; i < sectionCount; ++i) {
    const std::size_t at = table + std::size_t{i} * kSectionHeaderSize;
    Section s;
    // Names shorter than 8 bytes end at their first zero byte.
    for (std::size_t c = 0; c < 8 && head[at + c] != 0; ++c) {
      s.name.push_back(static_cast<char>(head[at + c]));
    }
    s.virtualSize = Get32(head, at + 8);
    s.virtualAddress = Get32(head, at + 12);
    s.rawSize = Get32(head, at + 16);
    s.rawOffset = Get32(head, at + 20);
    layout.sections.push_back(std::move(s));
  }
  return layout;
}

DataDirectory ReadDirectory(const Layout& layout, std::span<const std::uint8_t> head,
                            std::uint32_t index) {
  const std::uint32_t at = layout.DirectoryEntryOffset(index);
  if (at == 0 || at + 8 > head.size()) return {};
  return {Get32(head, at), Get32(head, at + 4)};
}

std::uint32_t ComputeChecksum(std::span<const std::uint8_t> image, std::uint32_t checksumOffset) {
  std::uint64_t sum = 0;
  for (std::size_t at = 0; at < image.size(); at += 2) {
    // The four CheckSum bytes are left out of the sum, so the old value stored there does not
    // change the result.
    if (at >= checksumOffset && at < std::size_t{checksumOffset} + 4) continue;
    std::uint32_t word = image[at];
    // In a file of odd length, the last byte stands alone as the low half of a word.
    if (at + 1 < image.size()) word |= static_cast<std::uint32_t>(image[at + 1]) << 8;
    sum += word;
    // Folding the carry after each word keeps the sum within 17 bits.
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(sum + image.size());
}

}  // namespace setup::pe
