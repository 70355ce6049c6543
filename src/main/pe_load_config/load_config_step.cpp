/*
 * Finds and edits the load-configuration record of a PE image held in memory. Both functions parse
 * the headers with ParseLayout, pick the 32- or 64-bit record layout, and turn the directory's RVA
 * into a file offset through FileOffsetOf, which refuses any range that a section's raw data or
 * the file does not wholly hold. SetDependentLoadFlags makes every check before its first write,
 * so an error return leaves the image untouched.
 */
#include "main/pe_load_config/load_config_step.h"

#include "packed/pe_layout.h"

namespace setup::pe {

namespace {

// The file offset of `size` bytes at `rva`, or nothing when a section's file data does not
// hold all of them.
std::optional<std::uint32_t> FileOffsetOf(const Layout& layout, std::uint32_t rva,
                                          std::uint32_t size, std::size_t fileSize) {
  const Section* section = layout.SectionOfRva(rva);
  if (!section) return std::nullopt;
  const std::uint32_t into = rva - section->virtualAddress;
  // Summed in 64 bits so that a large `into` cannot wrap past rawSize, e.g. 0xFFFFFFF0 + 0x38.
  if (std::uint64_t{into} + size > section->rawSize) return std::nullopt;
  const std::uint64_t offset = std::uint64_t{section->rawOffset} + into;
  if (offset + size > fileSize) return std::nullopt;
  return static_cast<std::uint32_t>(offset);
}

}  // namespace

std::string SetDependentLoadFlags(std::vector<std::uint8_t>& image, std::uint16_t flags) {
  const std::optional<Layout> layout = ParseLayout(image);
  if (!layout) return "not a PE file, or its headers are cut short";
  const LoadConfigLayout& format = layout->pe32Plus ? kLoadConfig64 : kLoadConfig32;
  const std::uint32_t entry = layout->DirectoryEntryOffset(kLoadConfigDirectory);
  if (entry == 0) return "the optional header has no load-configuration directory entry";

  DataDirectory directory = ReadDirectory(*layout, image, kLoadConfigDirectory);
  // With no directory yet, the last section named kLoadConfigSection gives the address, and the
  // size comes from the format, not from the section.
  if (directory.address == 0) {
    const Section* record = nullptr;
    for (const Section& s : layout->sections) {
      if (s.name == kLoadConfigSection) record = &s;
    }
    if (!record) return std::string("no section ") + kLoadConfigSection + " holds a record";
    directory = {record->virtualAddress, format.directorySize};
  }
  const std::optional<std::uint32_t> at =
      FileOffsetOf(*layout, directory.address, format.flagsOffset + 2, image.size());
  if (!at) return "the load-configuration record lies outside the file's sections";
  // The record's first 32-bit word is its own size; it must reach past the two-byte field, 0x36 +
  // 2 = 56 bytes for 32-bit programs.
  const std::uint32_t recordSize = Get32(image, *at);
  if (recordSize < format.flagsOffset + 2) {
    return "the load-configuration record is too small for DependentLoadFlags";
  }

  Put32(image, entry, directory.address);
  Put32(image, entry + 4, directory.size);
  Put16(image, *at + format.flagsOffset, flags);
  // The loader ignores the checksum of programs, but a file that has one keeps it right.
  if (Get32(image, layout->checksumOffset) != 0) {
    // Recomputed after the flags are written, so the sum covers the new bytes.
    Put32(image, layout->checksumOffset, ComputeChecksum(image, layout->checksumOffset));
  }
  return {};
}

std::optional<std::uint16_t> ReadDependentLoadFlags(std::span<const std::uint8_t> image) {
  const std::optional<Layout> layout = ParseLayout(image);
  if (!layout) return std::nullopt;
  const LoadConfigLayout& format = layout->pe32Plus ? kLoadConfig64 : kLoadConfig32;
  const DataDirectory directory = ReadDirectory(*layout, image, kLoadConfigDirectory);
  // Unlike the setter, a directory whose stated size stops short of the field counts as no load
  // configuration.
  if (directory.address == 0 || directory.size < format.flagsOffset + 2) {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> at =
      FileOffsetOf(*layout, directory.address, format.flagsOffset + 2, image.size());
  if (!at || Get32(image, *at) < format.flagsOffset + 2) return std::nullopt;
  return Get16(image, *at + format.flagsOffset);
}

}  // namespace setup::pe
