// The controls Windows has no standard control for, drawn as the form describes them: panels
// with bevel and caption, group frames, the gauge with its percentage, pictures, bevels, and the
// labels (drawn by us so they can be coloured and transparent over the main window's gradient).
#include "platform/win32/ui/gdi_canvas.h"
#include "platform/win32/ui/ui_state.h"
#include "platform/win32/wide_text.h"
#include "ui/containers.h"
#include "ui/decorations.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/text_controls.h"

namespace setup::win32 {

namespace {

bool IsWindowLike(ui::ControlKind kind) {
  return kind == ui::ControlKind::kEdit || kind == ui::ControlKind::kMemo ||
         kind == ui::ControlKind::kListBox || kind == ui::ControlKind::kComboBox ||
         kind == ui::ControlKind::kTreeView;
}

UINT AlignFlags(ui::TextAlign align) {
  switch (align) {
    case ui::TextAlign::kCentre:
      return DT_CENTER;
    case ui::TextAlign::kRight:
      return DT_RIGHT;
    case ui::TextAlign::kLeft:
      break;
  }
  return DT_LEFT;
}

void Fill(UiState& state, HDC dc, const RECT& rect, COLORREF colour) {
  FillRect(dc, &rect, state.gdi.Brush(colour));
}

// Writes `text` into `rect` in `control`'s font and text colour, the background left as it is.
void WriteText(UiState& state, const ui::Control& control, HDC dc, RECT rect,
               const std::string& text, UINT format) {
  HGDIOBJ old = SelectObject(dc, state.gdi.Font(control.font()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, control.EnabledInTree() ? TextColour(control) : GetSysColor(COLOR_GRAYTEXT));
  std::wstring wide = Wide(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, format | DT_NOPREFIX);
  SelectObject(dc, old);
}

void PaintPanel(UiState& state, const ui::Panel& panel, HDC dc, RECT rect) {
  Fill(state, dc, rect, BackgroundColour(panel));
  if (panel.bevelOuter == ui::Bevel3d::kRaised) {
    DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  } else if (panel.bevelOuter == ui::Bevel3d::kLowered) {
    DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  InflateRect(&rect, -1, 0);
  WriteText(state, panel, dc, rect, panel.Caption(),
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | AlignFlags(panel.alignment));
}

void PaintGroupBox(UiState& state, const ui::Control& group, HDC dc, RECT rect) {
  const COLORREF back = BackgroundColour(group);
  Fill(state, dc, rect, back);
  HGDIOBJ old = SelectObject(dc, state.gdi.Font(group.font()));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  RECT frame = rect;
  frame.top += metrics.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  // The caption interrupts the top line of the frame.
  RECT text{rect.left + 8, rect.top, rect.right - 8, rect.top + metrics.tmHeight};
  RECT measure = text;
  const std::wstring wide = Wide(group.Caption());
  old = SelectObject(dc, state.gdi.Font(group.font()));
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &measure,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  text.right = std::min(text.right, measure.right);
  Fill(state, dc, text, back);
  WriteText(state, group, dc, text, group.Caption(), DT_SINGLELINE | DT_END_ELLIPSIS);
}

void PaintGauge(UiState& state, const ui::Gauge& gauge, HDC dc, RECT rect) {
  DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  const int percent = gauge.Percent();
  RECT done = rect;
  done.right = rect.left + (rect.right - rect.left) * percent / 100;
  RECT rest = rect;
  rest.left = done.right;
  const COLORREF bar = ToColorRef(gauge.foreColour, GetSysColor(COLOR_HIGHLIGHT));
  Fill(state, dc, done, bar);
  Fill(state, dc, rest, GetSysColor(COLOR_WINDOW));
  if (!gauge.showText) return;
  // The percentage reads in the bar's colour over the empty part and in white over the bar.
  const std::wstring text = Wide(std::to_string(percent) + "%");
  HGDIOBJ old = SelectObject(dc, state.gdi.Font(gauge.font()));
  SetBkMode(dc, TRANSPARENT);
  for (const auto& [part, colour] :
       {std::pair{rest, bar}, std::pair{done, GetSysColor(COLOR_HIGHLIGHTTEXT)}}) {
    if (part.right <= part.left) continue;
    SaveDC(dc);
    IntersectClipRect(dc, part.left, part.top, part.right, part.bottom);
    SetTextColor(dc, colour);
    RECT all = rect;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RestoreDC(dc, -1);
  }
  SelectObject(dc, old);
}

void PaintImage(UiState& state, const ui::Image& image, HDC dc, const RECT& rect) {
  PaintBackground(state, image, dc, rect);
  const wchar_t* which = nullptr;
  switch (image.picture()) {
    case ui::Picture::kInfoHint:
      which = IDI_INFORMATION;
      break;
    case ui::Picture::kProgramIcon:
      which = IDI_APPLICATION;
      break;
    case ui::Picture::kNone:
      return;
  }
  const int size =
      std::min<int>({static_cast<int>(rect.right - rect.left),
                     static_cast<int>(rect.bottom - rect.top), GetSystemMetrics(SM_CXICON)});
  DrawIconEx(dc, rect.left, rect.top, LoadIconW(nullptr, which), size, size, 0, nullptr, DI_NORMAL);
}

void PaintBevel(UiState& state, const ui::Bevel& bevel, HDC dc, RECT rect) {
  PaintBackground(state, bevel, dc, rect);
  switch (bevel.shape()) {
    case ui::BevelShape::kBox:
      DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
      break;
    case ui::BevelShape::kFrame:
      DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
      break;
    case ui::BevelShape::kTopLine:
      DrawEdge(dc, &rect, EDGE_ETCHED, BF_TOP);
      break;
    case ui::BevelShape::kBottomLine:
      DrawEdge(dc, &rect, EDGE_ETCHED, BF_BOTTOM);
      break;
  }
}

}  // namespace

COLORREF BackgroundColour(const ui::Control& control) {
  for (const ui::Control* c = &control; c; c = c->parent()) {
    if (c->colour() != ui::kDefaultColour) return ToColorRef(c->colour(), 0);
    if (IsWindowLike(c->kind())) return GetSysColor(COLOR_WINDOW);
  }
  return GetSysColor(COLOR_BTNFACE);
}

COLORREF TextColour(const ui::Control& control) {
  return ToColorRef(control.font().colour, GetSysColor(COLOR_WINDOWTEXT));
}

void PaintBackground(UiState& state, const ui::Control& control, HDC dc, const RECT& rect) {
  ui::Control* parent = control.parent();
  if (!parent) return;
  Fill(state, dc, rect, BackgroundColour(*parent));
  if (parent->kind() != ui::ControlKind::kForm) return;
  // What the form paints itself (the gradient) shows through, moved to this control's place.
  auto& form = static_cast<ui::Form&>(*parent);
  if (!form.onPaint) return;
  SaveDC(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  SetViewportOrgEx(dc, origin.x - control.Left(), origin.y - control.Top(), nullptr);
  GdiCanvas canvas(dc, state.gdi.Brush(BackgroundColour(form)));
  form.Paint(canvas);
  RestoreDC(dc, -1);
}

// Where a word-wrapped label breaks its lines: a little inside its right edge. The text is
// measured and drawn with the same font, but Wine draws small sizes up to about 2% wider than it
// measures them, so a line measured to fit lost its last letters at the edge ("Compute" for
// "Computer" at 96 dpi). The room is narrowed by a 32nd of the width only where the text still
// fits the label's height then: a word less on a line beats a line lost at the bottom.
RECT WrappingRoom(UiState& state, const ui::Control& label, HDC dc, const RECT& rect) {
  RECT room = rect;
  room.right -= (rect.right - rect.left) / 32 + 1;
  if (room.right <= room.left) return rect;
  RECT needed = room;
  HGDIOBJ old = SelectObject(dc, state.gdi.Font(label.font()));
  const std::wstring wide = Wide(label.Caption());
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  return needed.bottom - needed.top <= rect.bottom - rect.top ? room : rect;
}

void PaintLabel(UiState& state, ui::Control& label, HDC dc, const RECT& rect) {
  const auto& l = static_cast<const ui::Label&>(label);
  if (l.transparent) {
    PaintBackground(state, label, dc, rect);
  } else {
    Fill(state, dc, rect, BackgroundColour(label));
  }
  const UINT format =
      (l.wordWrap ? DT_WORDBREAK : DT_SINGLELINE) | DT_EXPANDTABS | AlignFlags(l.alignment);
  WriteText(state, label, dc, l.wordWrap ? WrappingRoom(state, label, dc, rect) : rect,
            label.Caption(), format);
}

void PaintOwnControl(UiState& state, ui::Control& control, HDC dc, const RECT& rect) {
  switch (control.kind()) {
    case ui::ControlKind::kPanel:
      PaintPanel(state, static_cast<const ui::Panel&>(control), dc, rect);
      break;
    case ui::ControlKind::kGroupBox:
      PaintGroupBox(state, control, dc, rect);
      break;
    case ui::ControlKind::kGauge:
      PaintGauge(state, static_cast<const ui::Gauge&>(control), dc, rect);
      break;
    case ui::ControlKind::kImage:
      PaintImage(state, static_cast<const ui::Image&>(control), dc, rect);
      break;
    case ui::ControlKind::kBevel:
      PaintBevel(state, static_cast<const ui::Bevel&>(control), dc, rect);
      break;
    default:
      Fill(state, dc, rect, BackgroundColour(control));
      break;
  }
}

}  // namespace setup::win32
