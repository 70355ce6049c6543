// Push buttons, bitmap buttons and check boxes. A "&" in a caption marks the accelerator letter
// that follows it.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

namespace setup::ui {

class Button : public Control {
 public:
  Button(Control& parent, std::string name, const std::string& caption);

  // When not mr::kNone, a click also ends a modal form with this result.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  std::function<void()> onClick;

  // Entry point for the backend (and for code acting as the user): sets the form's modal result
  // when the button has one, then runs onClick under the default error report. It does not ask
  // whether the button is enabled; the backend offers clicks only on enabled buttons.
  void Click();

 protected:
  Button(Control& parent, ControlKind kind, std::string name, const std::string& caption);

 private:
  int modalResult_ = 0;
};

// The picture a bitmap button shows beside or instead of its caption.
enum class Glyph { kNone, kOk, kFolder };

class BitmapButton : public Button {
 public:
  BitmapButton(Control& parent, std::string name, const std::string& caption, Glyph glyph);
  Glyph glyph() const { return glyph_; }

 private:
  Glyph glyph_;
};

class CheckBox : public Control {
 public:
  CheckBox(Control& parent, std::string name, const std::string& caption, bool checked);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  std::function<void()> onClick;

  // Entry point for the backend: the user toggled the box. Runs onClick under the default error
  // report.
  void ToggleByUser();

 private:
  bool checked_;
};

// The letter after the first single "&" of a caption, upper-cased (ASCII); 0 when there is none.
char AcceleratorOf(const std::string& caption);
// The caption without its "&" marks ("&&" stands for one "&").
std::string StripAccelerator(const std::string& caption);

}  // namespace setup::ui
