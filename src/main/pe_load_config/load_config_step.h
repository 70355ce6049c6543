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
// The size the directory entry gives: the loaders up to Windows XP accept only 64 for 32-bit
// programs, and 64 bytes hold DependentLoadFlags (at 0x36).
inline constexpr std::uint32_t kLoadConfigDirectorySize = 64;
inline constexpr std::uint32_t kDependentLoadFlagsOffset = 0x36;

// Points the load-configuration directory of the PE file `image` at the ".lcfg" record when it
// points nowhere yet, writes `flags` into the record's DependentLoadFlags and updates the
// checksum when the file carries one. Returns an error text, or an empty string on success;
// on failure `image` is unchanged.
std::string SetDependentLoadFlags(std::vector<std::uint8_t>& image, std::uint16_t flags);

// The DependentLoadFlags of the load configuration of `image`, or nothing when the file is no
// PE file or has no load configuration that reaches the field.
std::optional<std::uint16_t> ReadDependentLoadFlags(std::span<const std::uint8_t> image);

}  // namespace setup::pe
