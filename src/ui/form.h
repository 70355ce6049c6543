// A window of the program: a control tree with a caption, a border, a modal result and the
// handlers the framework runs (creation, showing, activation, painting). Forms are built in the
// constructor of a derived class at design size and introduced to the backend by CreateForm,
// which scales them to the screen and runs their creation handler.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/control.h"

namespace setup::ui {

class Application;
class Timer;

enum class BorderStyle {
  kSizeable,  // a frame the user can drag
  kDialog,    // a fixed frame
  kNone,      // no frame and no caption
};

// The buttons of the title bar. Without the system menu there is no close box either.
struct BorderIcons {
  bool systemMenu = true;
  bool minimize = true;
  bool maximize = true;
};

// Modal results, numbered as the message box answers.
namespace mr {
inline constexpr int kNone = 0;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace mr

class Form : public Control {
 public:
  Form(Application& app, std::string name);
  ~Form() override;

  Application& app() const { return app_; }

  BorderStyle borderStyle() const { return borderStyle_; }
  BorderIcons borderIcons() const { return borderIcons_; }
  // Set while the form is built.
  void SetBorder(BorderStyle style, BorderIcons icons);

  // The inner size; the outer size (Width, Height) adds the frame the backend draws.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  Rect ClientRect() const override;

  // Shows the form without waiting: runs onShow, makes it visible and active.
  void Show();
  void Hide();
  // Shows the form and handles input until its modal result is set; the other forms take no
  // input meanwhile. Returns the modal result; the form is hidden again.
  int ShowModal();
  bool IsModal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  // The result a quiet run (nobody at the screen) gives this form when it is shown modally:
  // the close box's result unless the form says otherwise; mr::kNone for a window that runs
  // hidden until the program closes it (the wizard and the uninstall window).
  int QuietResult() const { return quietResult_; }
  void SetQuietResult(int result) { quietResult_ = result; }
  // Closes the form: a modal form ends with mr::kCancel, another is hidden, and the main form
  // ends the program's message loop.
  void Close();

  // The control with the keyboard focus, or null.
  Control* ActiveControl() const { return activeControl_; }
  void FocusControl(Control& control);

  // Draws what changed now instead of at the next wait for input.
  void Repaint();

  // True once CreateForm has introduced the form to the backend.
  bool Created() const { return created_; }
  const std::vector<Timer*>& timers() const { return timers_; }

  // Set while the form is built: the window only shows how a run goes. It takes no input, is
  // never made the active window and stays above the others, so that it neither takes the
  // keyboard from the program the user works in nor disappears behind it.
  bool statusWindow = false;

  // Handlers; each runs under the default error report.
  std::function<void()> onCreate;
  std::function<void()> onShow;
  std::function<void()> onActivate;
  std::function<void(Canvas&)> onPaint;

  // Entry points for the backend.
  // The user closed the form with its close box (only offered with a system menu).
  void CloseByUser();
  // The window needs painting: runs onPaint on `canvas`.
  void Paint(Canvas& canvas);

  void ScaleBy(int to, int from) override;

  // Scales the design sizes to the screen, lays the form out, introduces it to the backend and
  // runs onCreate. CreateForm calls it right after construction.
  void FinishCreate();
  // Tells the backend the form goes, while its controls still exist. Called before deletion.
  void Destroying();

 private:
  friend class Application;
  friend class Control;
  friend class Timer;

  void BoundsChanged() override;

  Application& app_;
  BorderStyle borderStyle_ = BorderStyle::kSizeable;
  BorderIcons borderIcons_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool created_ = false;
  bool modal_ = false;
  int modalResult_ = mr::kNone;
  int quietResult_ = mr::kCancel;
  Control* activeControl_ = nullptr;
  std::vector<Timer*> timers_;
};

// Deletes a form after telling the backend, so the backend never sees a half-destroyed form.
struct FormDeleter {
  void operator()(Form* form) const;
};

template <class F>
using FormPtr = std::unique_ptr<F, FormDeleter>;

// Builds a form of class F and runs its creation as the framework does: scaled, laid out,
// known to the backend, onCreate run.
template <class F, class... Args>
FormPtr<F> CreateForm(Args&&... args) {
  FormPtr<F> form(new F(std::forward<Args>(args)...));
  form->FinishCreate();
  return form;
}

}  // namespace setup::ui
