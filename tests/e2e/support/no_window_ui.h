// The window system of the console test programs (sysquery, inicheck), which never open a
// window: every call is a fault of the program and ends it with a clear error instead of
// drawing nothing and pretending all went well.
#pragma once

#include <stdexcept>

#include "ui/renderer.h"

namespace setup::e2e {

class WindowUsed : public std::logic_error {
 public:
  explicit WindowUsed(const char* operation);
};

class NoWindowUi final : public Ui {
 public:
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
};

}  // namespace setup::e2e
