// The form framework on real Windows: every form becomes a top-level window and every control a
// standard control (BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX, a tree view) or a small window of
// our own where Windows has none (panels, the gauge, group frames). Timers are SetTimer timers,
// modal forms run a nested message loop, and message boxes are the system's, relabelled in
// German. Standard controls also let a test driver read and click the windows from outside.
//
// <windows.h> stays out of this header, so the program's entry point can construct the backend
// without pulling in the Windows macros.
#pragma once

#include <memory>

#include "ui/renderer.h"

namespace setup::win32 {

struct UiState;

class Win32Ui final : public Ui {
 public:
  Win32Ui();
  ~Win32Ui() override;

  ScreenFacts Screen() override;
  FrameExtent Frame(const ui::Form& form) override;
  MessageResult ShowMessageBox(const MessageBoxRequest& box) override;
  std::optional<std::string> BrowseForFolder(const FolderBrowseRequest& browse) override;
  void FormCreated(ui::Form& form) override;
  void FormDestroyed(ui::Form& form) override;
  void FormChanged(ui::Form& form, Change change) override;
  void ControlChanged(ui::Control& control, Change change) override;
  void TimerChanged(ui::Timer& timer) override;
  void RunUntil(const std::function<bool()>& done) override;
  void Repaint(ui::Form& form) override;

 private:
  std::unique_ptr<UiState> state_;
};

}  // namespace setup::win32
