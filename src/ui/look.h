// How a control looks: colours and fonts. A backend draws with these; the behaviour never
// reads them, so they are set while a form is built and changed only where the program's look
// depends on its state (the mode title turns red in uninstaller mode).
#pragma once

#include <cstdint>
#include <string>

namespace setup::ui {

// A colour as Windows stores it: red in the lowest byte, then green, then blue; the highest byte
// is 0 for a plain colour. kDefaultColour lets the backend use the system's colour for the kind
// of control (a button face, a window background).
using Colour = std::uint32_t;

inline constexpr Colour kDefaultColour = 0xFF000000;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kSilver = 0xC0C0C0;
inline constexpr Colour kGray = 0x808080;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kLime = 0x00FF00;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kNavy = 0x800000;

// A font; `height` is the character height in pixels (at the design resolution until the form
// has been scaled to the screen).
struct Font {
  std::string name = "MS Sans Serif";
  int height = 13;
  bool bold = false;
  bool italic = false;
  Colour colour = kDefaultColour;

  bool operator==(const Font&) const = default;
};

// Where a control's text sits inside it.
enum class TextAlign { kLeft, kCentre, kRight };

}  // namespace setup::ui
