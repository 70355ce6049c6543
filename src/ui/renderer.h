// The window system: what the form framework (src/ui) needs from a backend to put its forms on
// a screen, run their timers and modal loops and show message boxes.
//
// The forms are plain state (src/ui/form.h and the control headers beside it). A backend renders
// that state: it learns of every form when it is created and destroyed and of every change to a
// form or control as it happens, and it turns the user's input into calls of the forms' event
// entry points (Button::Click, CheckBox::ToggleByUser, Edit::TypeByUser, Form::CloseByUser,
// Timer::Fire, ...). Positions and sizes in the forms are screen pixels: the framework scales
// the design sizes to PixelsPerInch before a backend first sees a form. Texts are CP1252.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace setup {

namespace ui {
class Control;
class Form;
class Timer;
}  // namespace ui

// The kinds of message box; each has its own icon and caption.
enum class MessageKind {
  kWarning,       // caption "Warnung"
  kInformation,   // caption "Information"
  kConfirmation,  // caption "Bestätigen"
  kPlain,         // caption: the application title, no icon
  kError,         // the default error report: caption the application title
};

// The buttons of a message box, labelled "OK", "&Ja", "&Nein" and "Abbrechen" on every system.
enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };

// The answer, numbered as Windows numbers it (IDOK, IDCANCEL, IDYES, IDNO).
enum class MessageResult { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct MessageBoxRequest {
  MessageKind kind = MessageKind::kPlain;
  std::string caption;
  std::string text;  // lines separated by "\r"
  MessageButtons buttons = MessageButtons::kOk;
  ui::Form* owner = nullptr;  // the window the box belongs to, or none
};

// The system's folder browser: a tree of the desktop, its drives and folders, of which only a
// file-system directory can be confirmed.
struct FolderBrowseRequest {
  std::string title;          // the text above the tree
  ui::Form* owner = nullptr;  // the window the browser belongs to, or none
};

struct ScreenFacts {
  int width = 0;           // pixels
  int height = 0;          // pixels
  int workAreaBottom = 0;  // bottom edge of the screen less the task bar
  int colourDepth = 0;     // bits per pixel
  int pixelsPerInch = 96;  // of the display's logical inch
};

// The outer size of a window less its client area (frame and caption).
struct FrameExtent {
  int width = 0;
  int height = 0;
};

// What changed about a form or control, so a backend can update just that.
enum class Change {
  kText,     // caption or text
  kBounds,   // position or size (of a form: its outer bounds)
  kVisible,  // visible flag
  kEnabled,  // enabled flag
  kValue,    // checked, progress, selection, items, lines, active page, modal state
  kFocus,    // the form's focused control
};

class Ui {
 public:
  Ui() = default;
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;
  virtual ~Ui() = default;

  // The display the program runs on.
  virtual ScreenFacts Screen() = 0;
  // Frame and caption of `form` given its border style and title-bar buttons.
  virtual FrameExtent Frame(const ui::Form& form) = 0;

  // Shows a message box and waits for the answer; timers of the program keep running meanwhile.
  // The buttons are labelled in German whatever the system's language.
  virtual MessageResult ShowMessageBox(const MessageBoxRequest& box) = 0;
  // Shows the folder browser, starting at the desktop with nothing selected, and waits for the
  // user: the full path of the directory chosen, or nothing when the user cancelled or chose
  // something that is no file-system directory. Timers keep running meanwhile.
  virtual std::optional<std::string> BrowseForFolder(const FolderBrowseRequest& browse) = 0;

  // `form` and its controls exist now, hidden; the backend may make its windows.
  virtual void FormCreated(ui::Form& form) = 0;
  // `form` goes away; its controls are still readable during the call.
  virtual void FormDestroyed(ui::Form& form) = 0;
  // Something of a created form itself changed (caption, bounds, visible, enabled).
  virtual void FormChanged(ui::Form& form, Change change) = 0;
  // Something of a control of a created form changed.
  virtual void ControlChanged(ui::Control& control, Change change) = 0;
  // A timer of a created form was enabled, disabled, given another interval or is going away
  // (then it reports itself disabled). An enabled timer fires every Interval() ms until disabled.
  virtual void TimerChanged(ui::Timer& timer) = 0;

  // Handles input and timers until `done` returns true: the message loop of the program and of
  // every modal form. Returns at once when `done` holds already.
  virtual void RunUntil(const std::function<bool()>& done) = 0;
  // Draws what changed of `form` now instead of at the next wait for input.
  virtual void Repaint(ui::Form& form) = 0;
};

}  // namespace setup
