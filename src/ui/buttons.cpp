/*
 * Buttons and check boxes take input from the backend and run their handlers through the owning
 * form's Dispatch, so that a SetupError ends up in the default error box. The caption helpers read
 * the "&" accelerator marks.
 */
#include "ui/buttons.h"

#include "ui/application.h"
#include "ui/form.h"

namespace setup::ui {

Button::Button(Control& parent, std::string name, const std::string& caption)
    : Button(parent, ControlKind::kButton, std::move(name), caption) {}

Button::Button(Control& parent, ControlKind kind, std::string name, const std::string& caption)
    : Control(&parent, kind, std::move(name)) {
  SetCaption(caption);
}

void Button::Click() {
  Form& owner = form();
  // Set before onClick runs, so the handler already sees the form's result.
  if (modalResult_ != mr::kNone) owner.SetModalResult(modalResult_);
  if (onClick) owner.app().Dispatch(onClick);
}

BitmapButton::BitmapButton(Control& parent, std::string name, const std::string& caption,
                           Glyph glyph)
    : Button(parent, ControlKind::kBitmapButton, std::move(name), caption), glyph_(glyph) {}

CheckBox::CheckBox(Control& parent, std::string name, const std::string& caption, bool checked)
    : Control(&parent, ControlKind::kCheckBox, std::move(name)), checked_(checked) {
  SetCaption(caption);
}

void CheckBox::SetChecked(bool checked) {
  // A repeated value returns early, so Changed fires only on a real change.
  if (checked == checked_) return;
  checked_ = checked;
  Changed(Change::kValue);
}

void CheckBox::ToggleByUser() {
  SetChecked(!checked_);
  // Runs after the toggle, so the handler reads the new state.
  if (onClick) form().app().Dispatch(onClick);
}

char AcceleratorOf(const std::string& caption) {
  // A trailing "&" has no letter after it and is ignored. "Save && &exit" skips the "&&" and gives
  // 'E'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const char c = caption[i + 1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return 0;
}

std::string StripAccelerator(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A "&" drops out and the character after it is always kept, so "A&&B &Go" becomes "A&B Go". A
    // final "&" stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out.push_back(caption[i]);
  }
  return out;
}

}  // namespace setup::ui
