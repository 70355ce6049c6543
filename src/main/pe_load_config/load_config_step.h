// The post-link step that gives Setup.exe its load configuration. The linker leaves the
// load-configuration directory empty, so the program carries its own record in the section
// ".lcfg" and this step points the directory at it and sets the record's DependentLoadFlags:
// the loader then looks for the DLLs it loads on the program's behalf in the system folder
// only, never in the download folder the program was started from.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace setup::pe {

// The name of the section that holds the program's load-configuration record.
inline constexpr const char* kLoadConfigSection = ".lcfg";

// Where the record's DependentLoadFlags stands, and the size the directory entry gives.
struct LoadConfigLayout {
  std::uint32_t directorySize;
  std::uint32_t flagsOffset;
};
// 32-bit programs: the loaders up to Windows XP accept only 64 for the size, and 64 bytes hold
// DependentLoadFlags (at 0x36).
inline constexpr LoadConfigLayout kLoadConfig32{64, 0x36};
// 64-bit programs (the test build that runs where Wine runs only 64-bit programs): the record
// up to the security cookie, 96 bytes, DependentLoadFlags at 0x4E.
inline constexpr LoadConfigLayout kLoadConfig64{96, 0x4E};

// Points the load-configuration directory of the PE file `image` at the ".lcfg" record when it
// points nowhere yet, writes `flags` into the record's DependentLoadFlags and updates the
// checksum when the file carries one. Returns an error text, or an empty string on success;
// on failure `image` is unchanged.
std::string SetDependentLoadFlags(std::vector<std::uint8_t>& image, std::uint16_t flags);

// The DependentLoadFlags of the load configuration of `image`, or nothing when the file is no
// PE file or has no load configuration that reaches the field.
std::optional<std::uint16_t> ReadDependentLoadFlags(std::span<const std::uint8_t> image);

}  // namespace setup::pe
