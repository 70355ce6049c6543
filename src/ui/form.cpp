/*
 * Runs a form's life cycle. A new form is registered hidden. FinishCreate scales it from 120
 * pixels per inch to the screen, lays it out, marks it created and tells the backend; Destroying
 * tells the backend it goes. ShowModal disables the other visible forms and runs the backend's
 * loop until a modal result is set.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/timer.h"

namespace setup::ui {

namespace {
// Forms are designed for a display of 120 pixels per inch.
constexpr int kDesignPixelsPerInch = 120;
}  // namespace

Form::Form(Application& app, std::string name)
    : Control(nullptr, ControlKind::kForm, std::move(name)), app_(app) {
  // created_ is still false, so hiding only stores.
  SetVisible(false);
  app_.Register(*this);
}

Form::~Form() {
  // Destroying returns at once if FormDeleter already called it, so the backend hears of the form
  // once.
  Destroying();
  app_.Deactivate(*this);
  app_.Unregister(*this);
}

void FormDeleter::operator()(Form* form) const {
  if (!form) return;
  form->Destroying();
  delete form;
}

void Form::SetBorder(BorderStyle style, BorderIcons icons) {
  borderStyle_ = style;
  borderIcons_ = icons;
}

int Form::ClientWidth() const { return Width() - app_.ui().Frame(*this).width; }

int Form::ClientHeight() const { return Height() - app_.ui().Frame(*this).height; }

void Form::SetClientSize(int width, int height) {
  const FrameExtent frame = app_.ui().Frame(*this);
  SetBounds(Left(), Top(), width + frame.width, height + frame.height);
}

Rect Form::ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

void Form::BoundsChanged() {}

// The client size is read before the children scale and set afterwards: with a 10-pixel frame, a
// 400-wide client at 144 ppi becomes 480 inside, 490 outside.
void Form::ScaleBy(int to, int from) {
  const int width = ClientWidth();
  const int height = ClientHeight();
  Control::ScaleBy(to, from);
  SetClientSize(ScaleMeasure(width, to, from), ScaleMeasure(height, to, from));
}

void Form::FinishCreate() {
  const int ppi = app_.ui().Screen().pixelsPerInch;
  // A zero ppi, or the design density itself, leaves the design sizes as they are.
  if (ppi > 0 && ppi != kDesignPixelsPerInch) ScaleBy(ppi, kDesignPixelsPerInch);
  Realign();
  // Set before FormCreated so later changes reach the backend; timers enabled while building are
  // reported only now.
  created_ = true;
  app_.ui().FormCreated(*this);
  for (Timer* timer : timers_) {
    if (timer->Enabled()) app_.ui().TimerChanged(*timer);
  }
  if (onCreate) app_.Dispatch(onCreate);
}

void Form::Destroying() {
  if (!created_) return;
  for (Timer* timer : timers_) timer->SetEnabled(false);
  app_.ui().FormDestroyed(*this);
  created_ = false;
}

void Form::Show() {
  if (!Visible()) {
    // The handler runs before the window appears, so it can still move it.
    if (onShow) app_.Dispatch(onShow);
    SetVisible(true);
  }
  if (!statusWindow) app_.Activate(*this);
}

void Form::Hide() {
  SetVisible(false);
  app_.Deactivate(*this);
}

int Form::ShowModal() {
  modalResult_ = mr::kNone;
  modal_ = true;
  // The other windows take no input while this one is open.
  std::vector<Form*> disabled;
  // Forms already disabled are not collected, so they stay disabled after the dialog; status
  // windows keep working.
  for (Form* other : app_.Forms()) {
    if (other != this && other->Visible() && other->Enabled() && !other->statusWindow) {
      other->SetEnabled(false);
      disabled.push_back(other);
    }
  }
  Show();
  app_.ui().RunUntil([this] { return modalResult_ != mr::kNone; });
  const auto& alive = app_.Forms();
  for (Form* other : disabled) {
    // A form destroyed while the dialog ran is gone from the application's list and is skipped.
    if (std::find(alive.begin(), alive.end(), other) != alive.end()) other->SetEnabled(true);
  }
  modal_ = false;
  Hide();
  return modalResult_;
}

void Form::SetModalResult(int result) { modalResult_ = result; }

void Form::Close() {
  if (modal_) {
    // Setting the result ends ShowModal's loop, which then hides the form.
    modalResult_ = mr::kCancel;
    return;
  }
  Hide();
  if (app_.MainForm() == this) app_.Terminate();
}

void Form::CloseByUser() {
  app_.Dispatch([this] { Close(); });
}

void Form::FocusControl(Control& control) {
  activeControl_ = &control;
  Changed(Change::kFocus);
}

void Form::Repaint() {
  if (created_) app_.ui().Repaint(*this);
}

void Form::Paint(Canvas& canvas) {
  if (onPaint) app_.Dispatch([&] { onPaint(canvas); });
}

}  // namespace setup::ui
