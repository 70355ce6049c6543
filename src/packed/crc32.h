// CRC-32 (the polynomial of zip and PNG): the check that tells a damaged packed medium from a
// sound one. It finds a download cut short or changed by accident; a deliberate change is what
// the Authenticode signature is for.
#pragma once

#include <cstdint>
#include <span>

namespace setup {

// Continues `crc` (0 to start) over `bytes`.
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes);

}  // namespace setup
