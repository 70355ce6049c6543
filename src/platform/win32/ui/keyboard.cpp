// The keyboard as a dialog box handles it, over the framework's controls: Tab and Shift+Tab
// move through the form's controls in the form's order, Enter presses the focused button, and
// the letter after "&" in a caption presses its button (with Alt, or alone while no text field
// has the focus). The dialog manager of Windows would take the order from the z-order, which
// here follows the form's stacking instead.
#include <algorithm>

#include "platform/win32/ui/ui_state.h"
#include "platform/win32/wide_text.h"
#include "ui/buttons.h"
#include "ui/form.h"

namespace setup::win32 {

namespace {

bool IsButtonKind(ui::ControlKind kind) {
  return kind == ui::ControlKind::kButton || kind == ui::ControlKind::kBitmapButton ||
         kind == ui::ControlKind::kCheckBox;
}

bool TakesFocus(const UiState& state, const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::kButton:
    case ui::ControlKind::kBitmapButton:
    case ui::ControlKind::kCheckBox:
    case ui::ControlKind::kEdit:
    case ui::ControlKind::kMemo:
    case ui::ControlKind::kListBox:
    case ui::ControlKind::kComboBox:
      return c.Showing() && c.EnabledInTree() && state.WindowOf(c);
    default:
      return false;
  }
}

// The controls of `root` in the form's order; with `usable`, only those that can take the focus
// now.
void Collect(const UiState& state, ui::Control& root, bool usable, std::vector<ui::Control*>& out) {
  for (ui::Control* child : root.children()) {
    if (usable ? TakesFocus(state, *child) : state.WindowOf(*child) != nullptr) {
      out.push_back(child);
    }
    Collect(state, *child, usable, out);
  }
}

std::vector<ui::Control*> FocusOrder(const UiState& state, ui::Form& form) {
  std::vector<ui::Control*> order;
  Collect(state, form, true, order);
  return order;
}

// The first control that can take the focus after `from` in the form's order, coming round to
// the start; the first of all when `from` is not on the form.
ui::Control* NextAfter(const UiState& state, ui::Form& form, const ui::Control* from) {
  std::vector<ui::Control*> all;
  Collect(state, form, false, all);
  const auto at = std::find(all.begin(), all.end(), from);
  const std::size_t start = at == all.end() ? 0 : static_cast<std::size_t>(at - all.begin()) + 1;
  for (std::size_t i = 0; i < all.size(); ++i) {
    ui::Control* c = all[(start + i) % all.size()];
    if (TakesFocus(state, *c)) return c;
  }
  return nullptr;
}

// The form whose window holds `hwnd`, or null for windows that are not ours (a message box).
ui::Form* FormOf(const UiState& state, HWND hwnd) {
  if (!hwnd) return nullptr;
  ui::Control* root = state.ControlOf(GetAncestor(hwnd, GA_ROOT));
  return root && root->kind() == ui::ControlKind::kForm ? static_cast<ui::Form*>(root) : nullptr;
}

void MoveFocus(UiState& state, ui::Form& form, bool backwards) {
  const std::vector<ui::Control*> order = FocusOrder(state, form);
  if (order.empty()) return;
  ui::Control* focused = state.ControlOf(GetFocus());
  std::size_t next = backwards ? order.size() - 1 : 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] != focused) continue;
    next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
    break;
  }
  ui::Control& target = *order[next];
  form.FocusControl(target);
  if (target.kind() == ui::ControlKind::kEdit) {
    SendMessageW(state.WindowOf(target), EM_SETSEL, 0, -1);
  }
}

// The button or check box of `form` whose caption has `letter` after its "&".
ui::Control* AcceleratorTarget(const UiState& state, ui::Form& form, wchar_t letter) {
  const std::string narrow = Narrow(std::wstring(1, letter));
  if (narrow.empty()) return nullptr;
  char key = narrow[0];
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  for (ui::Control* c : FocusOrder(state, form)) {
    if (IsButtonKind(c->kind()) && ui::AcceleratorOf(c->Caption()) == key) return c;
  }
  return nullptr;
}

}  // namespace

void ClickControl(UiState&, ui::Control& control) {
  // The window may still take a click the framework already refuses (a queued message).
  if (!control.Showing() || !control.EnabledInTree()) return;
  if (control.kind() == ui::ControlKind::kCheckBox) {
    static_cast<ui::CheckBox&>(control).ToggleByUser();
  } else if (IsButtonKind(control.kind())) {
    static_cast<ui::Button&>(control).Click();
  }
}

bool HandleKeyboard(UiState& state, const MSG& message) {
  ui::Form* form = FormOf(state, message.hwnd);
  if (!form) return false;
  ui::Control* focused = state.ControlOf(GetFocus());
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (message.message) {
    case WM_KEYDOWN:
      if (message.wParam == VK_TAB && !control) {
        MoveFocus(state, *form, GetKeyState(VK_SHIFT) < 0);
        return true;
      }
      if (message.wParam == VK_RETURN && focused && IsButtonKind(focused->kind()) &&
          focused->kind() != ui::ControlKind::kCheckBox) {
        ClickControl(state, *focused);
        return true;
      }
      return false;
    case WM_SYSCHAR:
    case WM_CHAR: {
      // A letter typed into a text field is text; elsewhere it presses the button it marks.
      const bool typing = message.message == WM_CHAR && focused && !IsButtonKind(focused->kind());
      if (typing || control) return false;
      ui::Control* target = AcceleratorTarget(state, *form, static_cast<wchar_t>(message.wParam));
      if (!target) return false;
      if (!IsButtonKind(target->kind())) return false;
      form->FocusControl(*target);
      ClickControl(state, *target);
      return true;
    }
    default:
      return false;
  }
}

void FocusForm(UiState& state, ui::Form& form) {
  ui::Control* wanted = form.ActiveControl();
  if (!wanted || !TakesFocus(state, *wanted)) {
    const std::vector<ui::Control*> order = FocusOrder(state, form);
    wanted = order.empty() ? nullptr : order.front();
  }
  if (wanted) SetFocus(state.WindowOf(*wanted));
}

void RepairFocus(UiState& state) {
  ui::Form* form = FormOf(state, GetActiveWindow());
  if (!form) return;
  HWND focus = GetFocus();
  ui::Control* focused = state.ControlOf(focus);
  const bool lost = !focus || focused == form ||
                    (focused && (!IsWindowVisible(focus) || !IsWindowEnabled(focus)));
  if (!lost) {
    if (focused) state.lastFocus = focused;
    return;
  }
  // As the dialog manager does: the focus moves on to the next control, so a button that
  // disables itself (Next on the licence page) hands it to its neighbour.
  const bool onForm =
      state.lastFocus && state.WindowOf(*state.lastFocus) && &state.lastFocus->form() == form;
  if (ui::Control* next = onForm ? NextAfter(state, *form, state.lastFocus) : nullptr) {
    SetFocus(state.WindowOf(*next));
    state.lastFocus = next;
  } else {
    FocusForm(state, *form);
  }
}

}  // namespace setup::win32
