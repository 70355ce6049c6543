// The window procedure of forms, containers and our own controls: it turns the notifications of
// the standard controls into the framework's entry points (Click, TypeByUser, SelectByUser,
// CloseByUser), paints, colours the standard controls, and keeps the framework's bounds of a
// form in step when the user moves or sizes it.
#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

#include "platform/win32/ui/gdi_canvas.h"
#include "platform/win32/ui/ui_state.h"
#include "platform/win32/wide_text.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/text_controls.h"
#include "ui/timer.h"

namespace setup::win32 {

namespace {

// The state pointer is stored under GWLP_USERDATA at WM_NCCREATE; before that message, or for a
// window created without CreateParams, this is null and the procedure hands everything to
// DefWindowProcW.
UiState* StateOf(HWND hwnd) {
  return reinterpret_cast<UiState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Slot 0 is the one LONG_PTR the window class reserves in cbWndExtra; it is null for the hidden
// timer window, whose CreateParams carry no control.
ui::Control* OwnControlOf(HWND hwnd) {
  return reinterpret_cast<ui::Control*>(GetWindowLongPtrW(hwnd, 0));
}

// The buffer is one wider for the closing NUL, and the result is cut to what GetWindowTextW
// actually copied, which can be less than the length reported: for "abc", length 3, buffer 4, got
// 3.
std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got));
  return Narrow(text);
}

// While `syncing` is set, the notification comes from the backend writing into a window
// (SetWindowText on an edit raises EN_CHANGE), and reporting it would look like user input.
void OnCommand(UiState& state, HWND child, UINT code) {
  ui::Control* control = state.ControlOf(child);
  if (!control || state.syncing) return;
  switch (control->kind()) {
    case ui::ControlKind::kButton:
    case ui::ControlKind::kBitmapButton:
    case ui::ControlKind::kCheckBox:
      if (code == BN_CLICKED) ClickControl(state, *control);
      break;
    case ui::ControlKind::kEdit:
      if (code == EN_CHANGE) static_cast<ui::Edit&>(*control).TypeByUser(WindowText(child));
      break;
    case ui::ControlKind::kListBox:
      if (code == LBN_SELCHANGE) {
        // With nothing selected LB_GETCURSEL gives LB_ERR, so -1 is passed on; CB_GETCURSEL below
        // behaves the same way.
        const auto index = static_cast<int>(SendMessageW(child, LB_GETCURSEL, 0, 0));
        static_cast<ui::ListBox&>(*control).SelectByUser(index);
      }
      break;
    case ui::ControlKind::kComboBox:
      if (code == CBN_SELCHANGE) {
        const auto index = static_cast<int>(SendMessageW(child, CB_GETCURSEL, 0, 0));
        static_cast<ui::ComboBox&>(*control).SelectByUser(index);
      }
      break;
    default:
      break;
  }
}

LRESULT OnNotify(UiState& state, const NMHDR& header) {
  ui::Control* control = state.ControlOf(header.hwndFrom);
  if (!control || control->kind() != ui::ControlKind::kTreeView) return 0;
  if (header.code == TVN_SELCHANGINGW) {
    // The step list only shows how far the program has come; the user cannot move its marker.
    const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
    // TVC_UNKNOWN marks a selection made by the program itself, which goes through; one made by
    // mouse or keyboard is refused by returning TRUE.
    return change.action == TVC_UNKNOWN ? FALSE : TRUE;
  }
  if (header.code == NM_CUSTOMDRAW) {
    auto& draw = const_cast<NMTVCUSTOMDRAW&>(reinterpret_cast<const NMTVCUSTOMDRAW&>(header));
    // Without CDRF_NOTIFYITEMDRAW the tree view sends no CDDS_ITEMPREPAINT for single items.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && (draw.nmcd.uItemState & CDIS_SELECTED) &&
        !static_cast<ui::TreeView&>(*control).hideSelection) {
      // Selected in the highlight colour whether or not the list has the focus, so the marker
      // reads the same while the wizard is the active window.
      draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
      draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
      // CDRF_NEWFONT makes the tree view draw the item with the colours just written into `draw`.
      return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
  }
  return 0;
}

void OnDrawItem(UiState& state, const DRAWITEMSTRUCT& item) {
  ui::Control* control = state.ControlOf(item.hwndItem);
  if (!control) return;
  // Owner-drawn labels go to PaintLabel; past this point only combo box items are drawn, through
  // the framework's own DrawItem.
  if (item.CtlType == ODT_STATIC) {
    PaintLabel(state, *control, item.hDC, item.rcItem);
    return;
  }
  if (item.CtlType != ODT_COMBOBOX || control->kind() != ui::ControlKind::kComboBox) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : BackgroundColour(*control);
  SetTextColor(item.hDC, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColour(*control));
  SetBkColor(item.hDC, back);
  // The previous font is kept and selected back in afterwards, so the DC goes back to the control
  // as it came.
  HGDIOBJ old = SelectObject(item.hDC, state.gdi.Font(control->font()));
  GdiCanvas canvas(item.hDC, state.gdi.Brush(back));
  const RECT& r = item.rcItem;
  ui::DrawItemState drawState{selected, (item.itemState & ODS_FOCUS) != 0};
  static_cast<ui::ComboBox&>(*control).DrawItem(
      static_cast<int>(item.itemID), {r.left, r.top, r.right, r.bottom}, drawState, canvas);
  SelectObject(item.hDC, old);
  // The focus rectangle is drawn after the item so it lies on top of what DrawItem painted.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

void OnMeasureItem(UiState& state, MEASUREITEMSTRUCT& item) {
  if (item.CtlType != ODT_COMBOBOX) return;
  // Sent from inside CreateWindow, before the window is known by its handle.
  ui::Control* control = state.creating;
  // Only our combo boxes get a fixed height from itemHeight; any other measure request keeps the
  // height Windows set.
  if (control && control->kind() == ui::ControlKind::kComboBox) {
    item.itemHeight = static_cast<UINT>(static_cast<ui::ComboBox&>(*control).itemHeight);
  }
}

// Zero for a window not ours tells the caller to fall back to DefWindowProcW's colours.
LRESULT OnColour(UiState& state, HDC dc, HWND child) {
  ui::Control* control = state.ControlOf(child);
  if (!control) return 0;
  const COLORREF back = BackgroundColour(*control);
  SetTextColor(dc, TextColour(*control));
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(state.gdi.Brush(back));
}

void OnPaint(UiState& state, HWND hwnd, ui::Control& control) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  if (control.kind() == ui::ControlKind::kForm) {
    // WM_ERASEBKGND is answered without erasing for our windows, so this fill is the only
    // background a form gets.
    FillRect(dc, &client, state.gdi.Brush(BackgroundColour(control)));
    GdiCanvas canvas(dc, state.gdi.Brush(BackgroundColour(control)));
    static_cast<ui::Form&>(control).Paint(canvas);
  } else {
    PaintOwnControl(state, control, dc, client);
  }
  EndPaint(hwnd, &paint);
}

// The user moved or sized a form: the framework takes the new bounds and lays out again.
void OnFormMoved(UiState& state, HWND hwnd, ui::Form& form) {
  // During `syncing` the move came from FormChanged's own SetWindowPos, with bounds the framework
  // already holds; a minimised window's rectangle is not its normal place, so it is not taken
  // either.
  if (state.syncing || IsIconic(hwnd)) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  form.SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

LRESULT CALLBACK SetupWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    const auto* params = static_cast<const CreateParams*>(create->lpCreateParams);
    // Without params the window gets no state, and every later message goes straight to
    // DefWindowProcW.
    if (params) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(params->state));
      SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(params->control));
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  UiState* state = StateOf(hwnd);
  if (!state) return DefWindowProcW(hwnd, message, wParam, lParam);
  ui::Control* self = OwnControlOf(hwnd);
  const bool isForm = self && self->kind() == ui::ControlKind::kForm;

  switch (message) {
    case WM_TIMER:
      // Timers are set only on the hidden message window; the id leads through `timers` to the
      // framework's timer.
      if (hwnd == state->timerWindow) {
        const auto it = state->timers.find(wParam);
        // A timer killed after its tick was queued is gone from the table.
        if (it != state->timers.end()) it->second->Fire();
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      if (self) return 1;  // WM_PAINT covers everything
      break;
    case WM_PAINT:
      if (self) {
        OnPaint(*state, hwnd, *self);
        return 0;
      }
      break;
    case WM_COMMAND:
      // A zero lParam means a menu or accelerator command, with no control to look up.
      if (lParam) {
        OnCommand(*state, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY:
      // The handler's value is returned as is; TVN_SELCHANGING and NM_CUSTOMDRAW read their answer
      // from it.
      return OnNotify(*state, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
      OnDrawItem(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_MEASUREITEM:
      OnMeasureItem(*state, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // A zero brush means the control is not ours and gets the default colours.
      if (LRESULT brush =
              OnColour(*state, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
        return brush;
      }
      break;
    case WM_CLOSE:
      // A form's WM_CLOSE never reaches DefWindowProcW, so Windows never destroys the window
      // itself; the framework hears of it only when the form has a system menu.
      if (isForm) {
        auto& form = static_cast<ui::Form&>(*self);
        if (form.borderIcons().systemMenu) form.CloseByUser();
        return 0;
      }
      break;
    case WM_ACTIVATE:
      // A nonzero HIWORD means the window is minimised; only an active, not minimised form gets
      // its focus set again.
      if (isForm && LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        FocusForm(*state, static_cast<ui::Form&>(*self));
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (isForm) {
        FocusForm(*state, static_cast<ui::Form&>(*self));
        return 0;
      }
      break;
    case WM_DISPLAYCHANGE:
      // The desktop rectangle cached by ShowsOnDesktop is dropped so the next repaint measures the
      // new display again.
      state->screen.reset();
      break;
    case WM_WINDOWPOSCHANGED:
      if (isForm) OnFormMoved(*state, hwnd, static_cast<ui::Form&>(*self));
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace setup::win32
