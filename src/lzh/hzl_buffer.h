// Whole compressed files held in memory, header included. For data that fits in memory; the
// file expansion and the hzl tool stream instead.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace setup {

// The compressed file of `data`. Throws SetupError when `data` is longer than a compressed
// file can state (2^31 - 1 bytes).
std::vector<std::uint8_t> CompressBuffer(std::span<const std::uint8_t> data);

// Everything the decoder produces for the compressed file `file`: the stated length, or up to
// 59 bytes more when the last match runs past it. Throws SetupError when the header is short
// or the signature is not "!HZL", ElzhStreamEnded when the stream ends before the stated
// length (at once when the length is more than the stream could hold).
std::vector<std::uint8_t> ExpandBuffer(std::span<const std::uint8_t> file);

}  // namespace setup
