#include "platform/win32/ui/gdi_cache.h"

#include <algorithm>

#include "platform/win32/wide_text.h"
#include "sys/text_case.h"

namespace setup::win32 {

namespace {

// Where a face is missing (Wine without Microsoft's fonts), the family and pitch lead the font
// mapper to a look-alike: a sans-serif for Arial, a serif for Times, a fixed pitch for Courier.
BYTE PitchAndFamily(const std::string& face) {
  const std::string lower = LowerAscii(face);
  if (lower.find("courier") != std::string::npos) return FIXED_PITCH | FF_MODERN;
  if (lower.find("times") != std::string::npos) return VARIABLE_PITCH | FF_ROMAN;
  return VARIABLE_PITCH | FF_SWISS;
}

}  // namespace

COLORREF ToColorRef(ui::Colour colour, COLORREF fallback) {
  if (colour == ui::kDefaultColour) return fallback;
  return static_cast<COLORREF>(colour & 0xFFFFFF);
}

GdiCache::~GdiCache() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  for (auto& [key, brush] : brushes_) DeleteObject(brush);
}

HFONT GdiCache::Font(const ui::Font& font) {
  const auto key = std::make_tuple(font.name, font.height, font.bold, font.italic);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  LOGFONTW lf{};
  // The framework's heights are character heights, which Windows takes as negative values.
  lf.lfHeight = -std::max(font.height, 1);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = PitchAndFamily(font.name);
  const std::wstring face = Wide(font.name);
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectW(&lf);
  fonts_.emplace(key, made);
  return made;
}

HBRUSH GdiCache::Brush(COLORREF colour) {
  if (const auto it = brushes_.find(colour); it != brushes_.end()) return it->second;
  HBRUSH made = CreateSolidBrush(colour);
  brushes_.emplace(colour, made);
  return made;
}

}  // namespace setup::win32
