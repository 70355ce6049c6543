// Fonts and brushes made once and kept while the program runs: the forms ask for the same few
// again and again, on every paint and every colour message.
#pragma once

#include <windows.h>

#include <map>
#include <tuple>

#include "ui/look.h"

namespace setup::win32 {

// A framework colour as a Windows colour, `fallback` standing for "the system's colour".
COLORREF ToColorRef(ui::Colour colour, COLORREF fallback);

class GdiCache {
 public:
  GdiCache() = default;
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;
  ~GdiCache();

  // The font of that face, character height in pixels, weight and slant.
  HFONT Font(const ui::Font& font);
  HBRUSH Brush(COLORREF colour);

 private:
  std::map<std::tuple<std::string, int, bool, bool>, HFONT> fonts_;
  std::map<COLORREF, HBRUSH> brushes_;
};

}  // namespace setup::win32
