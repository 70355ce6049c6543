// The main window's background: a dark blue that fades to black from top to bottom, kept as a
// bitmap one pixel wide and drawn stretched over the window.
#pragma once

#include <cstdint>

#include "ui/canvas.h"

namespace setup {

// The colour `pos` steps of `total` on the way from `from` to `to`: each of the four bytes
// becomes (from × (total − pos) + to × pos) div total, truncated toward zero, low 8 bits kept.
// pos 0 gives `from`; pos total − 1 stays just short of `to`. `total` must not be 0.
std::uint32_t BlendColour(std::uint32_t from, std::uint32_t to, int pos, int total);

// Dark blue as Windows writes colours: blue 128 in the third byte, red and green 0.
inline constexpr std::uint32_t kGradientTop = 0x800000;
inline constexpr std::uint32_t kGradientBottom = 0x000000;
inline constexpr int kGradientRows = 256;

// 1 × 256 pixels; row i is BlendColour(kGradientTop, kGradientBottom, i, 256).
ui::Bitmap MakeGradientBitmap();

}  // namespace setup
