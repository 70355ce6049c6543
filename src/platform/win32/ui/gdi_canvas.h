// The framework's Canvas over a Windows device context: the main window's gradient and the
// entries of an owner-drawn combo box are painted through it.
#pragma once

#include <windows.h>

#include "ui/canvas.h"

namespace setup::win32 {

class GdiCanvas final : public ui::Canvas {
 public:
  // Draws on `dc` with `brush` for fills; the text colour and font are those selected in `dc`.
  GdiCanvas(HDC dc, HBRUSH brush) : dc_(dc), brush_(brush) {}

  void FillRect(const ui::Rect& r) override;
  void TextOut(int x, int y, const std::string& text) override;
  void StretchDraw(const ui::Rect& r, const ui::Bitmap& bitmap) override;

 private:
  HDC dc_;
  HBRUSH brush_;
};

}  // namespace setup::win32
