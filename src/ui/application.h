// The application object: the program's title, its forms, the main message loop, and the event
// dispatch with the default error report. One exists per program run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sys/deployment.h"
#include "sys/setup_error.h"
#include "ui/renderer.h"

namespace setup {
struct Platform;
}  // namespace setup

namespace setup::ui {

class Form;

class Application {
 public:
  // Draws through `renderer` and lets waiting messages through with `processMessages`. The
  // machine (`platform`) is only carried for the program's event handlers, which reach it
  // through their forms; the framework itself never looks into it.
  Application(Platform& platform, Ui& renderer, std::function<void()> processMessages);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  Platform& platform() const { return platform_; }
  Ui& ui() const { return renderer_; }

  // The caption of plain message boxes and of the default error report.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // The deployment switches of this run and the log every step writes to; inactive unless
  // the start-up hands one over.
  Deployment& deployment() const { return *deployment_; }
  void SetDeployment(Deployment& deployment) { deployment_ = &deployment; }

  // Whether Run shows the main form (an unattended run keeps it hidden).
  void SetShowMainForm(bool show) { showMainForm_ = show; }
  // Makes `main` the main form, shows it unless told otherwise and handles input until the main
  // form closes or Terminate is called.
  void Run(Form& main);
  Form* MainForm() const { return mainForm_; }
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // Handles every waiting message (timers due, paint requests) and returns.
  void ProcessMessages();

  // Runs an event handler. A SetupError escaping it is shown in the default error report and
  // the program goes on waiting for input; anything else passes on.
  void Dispatch(const std::function<void()>& handler);
  // The default error report: an error box captioned with the title, the message and a full
  // stop.
  void ShowException(const SetupError& error);

  // Every form that exists, in creation order.
  const std::vector<Form*>& Forms() const { return forms_; }
  // The form that takes input: the one shown last among those still shown and enabled.
  Form* ActiveForm() const;

 private:
  friend class Form;

  void Register(Form& form);
  void Unregister(Form& form);
  // Makes `form` the active form and runs its onActivate.
  void Activate(Form& form);
  // `form` is no longer shown; the form active before it becomes active again.
  void Deactivate(Form& form);

  Platform& platform_;
  Ui& renderer_;
  std::function<void()> processMessages_;
  Deployment inactive_;
  Deployment* deployment_ = &inactive_;
  std::string title_;
  bool showMainForm_ = true;
  bool terminated_ = false;
  Form* mainForm_ = nullptr;
  std::vector<Form*> forms_;
  std::vector<Form*> shown_;  // activation order, the active form last
};

}  // namespace setup::ui
