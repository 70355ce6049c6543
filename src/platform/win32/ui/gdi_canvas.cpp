/*
 * Carries the framework's three drawing calls over to GDI on one device context: fills use the
 * brush given at construction, text goes out over a transparent background, and bitmaps are
 * converted from the framework's byte order into a 32-bit top-down DIB and stretched into the
 * target rectangle.
 */
#include "platform/win32/ui/gdi_canvas.h"

#include <vector>

#include "platform/win32/wide_text.h"

namespace setup::win32 {

void GdiCanvas::FillRect(const ui::Rect& r) {
  const RECT rect{r.left, r.top, r.right, r.bottom};
  ::FillRect(dc_, &rect, brush_);
}

void GdiCanvas::TextOut(int x, int y, const std::string& text) {
  const std::wstring wide = Wide(text);
  SetBkMode(dc_, TRANSPARENT);
  ::TextOutW(dc_, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

void GdiCanvas::StretchDraw(const ui::Rect& r, const ui::Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return;
  // A 32-bit DIB keeps blue in the lowest byte; the framework keeps red there.
  std::vector<DWORD> pixels(bitmap.pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const ui::Colour c = bitmap.pixels[i];
    // Swaps the lowest and third bytes and drops the top one, so 0x00332211 becomes 0x00112233.
    pixels[i] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap.width;
  info.bmiHeader.biHeight = -bitmap.height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // COLORONCOLOR drops rows and columns when shrinking instead of blending them.
  SetStretchBltMode(dc_, COLORONCOLOR);
  StretchDIBits(dc_, r.left, r.top, r.Width(), r.Height(), 0, 0, bitmap.width, bitmap.height,
                pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace setup::win32
