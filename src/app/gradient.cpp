/*
 * Fills a 1×256 bitmap by blending two colours byte by byte, one row per step.
 */
#include "app/gradient.h"

namespace setup {

std::uint32_t BlendColour(std::uint32_t from, std::uint32_t to, int pos, int total) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::int64_t f = (from >> shift) & 0xFF;
    const std::int64_t t = (to >> shift) & 0xFF;
    // Done in 64 bits so the products cannot overflow. For blue 128, row 128 gives 64 and row 255
    // gives 128 / 256 = 0.
    const std::int64_t mixed = (f * (total - pos) + t * pos) / total;
    result |= static_cast<std::uint32_t>(mixed & 0xFF) << shift;
  }
  return result;
}

ui::Bitmap MakeGradientBitmap() {
  ui::Bitmap bitmap;
  bitmap.width = 1;
  bitmap.height = kGradientRows;
  bitmap.pixels.reserve(kGradientRows);
  for (int row = 0; row < kGradientRows; ++row) {
    bitmap.pixels.push_back(BlendColour(kGradientTop, kGradientBottom, row, kGradientRows));
  }
  return bitmap;
}

}  // namespace setup
