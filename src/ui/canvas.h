// Drawing for the two places where the program paints itself: the main window's gradient and the
// owner-drawn entries of a combo box. The backend hands a Canvas for its surface to the form's
// paint handler; tests hand one that records.
#pragma once

#include <string>
#include <vector>

#include "ui/look.h"

namespace setup::ui {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// A picture as a block of pixels, rows from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // width * height, row by row

  Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;

  // Fills `r` with the current brush. For an owner-drawn entry the control has already chosen
  // the brush and text colours of the entry's state (selected or not).
  virtual void FillRect(const Rect& r) = 0;
  // Writes `text` (CP1252) in the current font with its top left corner at (x, y).
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Draws `bitmap` stretched over `r`; parts outside the surface are clipped.
  virtual void StretchDraw(const Rect& r, const Bitmap& bitmap) = 0;
};

}  // namespace setup::ui
