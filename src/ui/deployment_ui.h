// The window system as a run under the deployment switches sees it: every message box is
// written to the deployment log with the answer it got; under /QUIET nothing reaches the screen
// at all, and under /PASSIVE nothing but the progress window (a status window, which takes no
// input). The quiet answers, which /PASSIVE gives as well, are given here and nowhere else: a
// message box gets the answer that changes least (No of Yes/No, No of Yes/No/Cancel, Cancel of
// OK/Cancel, OK when there is nothing else), the folder browser is cancelled, and a modal dialog
// closes with its quiet result (Form::QuietResult) the moment it would appear. Windows stay hidden;
// the forms still run their timers, so the unattended drivers work as they do on the screen.
#pragma once

#include "sys/deployment.h"
#include "ui/renderer.h"

namespace setup::ui {

class DeploymentUi final : public Ui {
 public:
  DeploymentUi(Ui& screen, Deployment& deployment) : screen_(screen), deployment_(deployment) {}

  ScreenFacts Screen() override { return screen_.Screen(); }
  FrameExtent Frame(const ui::Form& form) override { return screen_.Frame(form); }
  MessageResult ShowMessageBox(const MessageBoxRequest& box) override;
  std::optional<std::string> BrowseForFolder(const FolderBrowseRequest& browse) override;
  void FormCreated(ui::Form& form) override { screen_.FormCreated(form); }
  void FormDestroyed(ui::Form& form) override { screen_.FormDestroyed(form); }
  void FormChanged(ui::Form& form, Change change) override;
  void ControlChanged(ui::Control& control, Change change) override;
  void TimerChanged(ui::Timer& timer) override { screen_.TimerChanged(timer); }
  void RunUntil(const std::function<bool()>& done) override { screen_.RunUntil(done); }
  void Repaint(ui::Form& form) override;

 private:
  // A window that may reach the screen of an unattended run.
  bool Watched(const ui::Form& form) const;

  Ui& screen_;
  Deployment& deployment_;
};

// The answer a quiet run gives to a box with `buttons`.
MessageResult QuietAnswer(MessageButtons buttons);

}  // namespace setup::ui
