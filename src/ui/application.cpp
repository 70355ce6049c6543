/*
 * Keeps the forms in creation order (forms_) and in activation order (shown_). Form updates both
 * through the private calls it reaches as a friend. Run stores the main form, shows it and hands
 * control to the renderer's loop. Every handler goes through Dispatch, which turns a SetupError
 * into an error box owned by the active form.
 */
#include "ui/application.h"

#include <algorithm>
#include <utility>

#include "ui/form.h"

namespace setup::ui {

Application::Application(Platform& platform, Ui& renderer, std::function<void()> processMessages)
    : platform_(platform), renderer_(renderer), processMessages_(std::move(processMessages)) {}

Application::~Application() = default;

void Application::Run(Form& main) {
  mainForm_ = &main;
  if (showMainForm_) main.Show();
  // The loop ends only once terminated_ is set.
  ui().RunUntil([this] { return terminated_; });
}

void Application::ProcessMessages() { processMessages_(); }

void Application::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const SetupError& error) {
    ShowException(error);
  }
}

void Application::ShowException(const SetupError& error) {
  MessageBoxRequest box;
  box.kind = MessageKind::kError;
  box.caption = title_;
  // The message "Cannot create X" is shown as "Cannot create X.".
  box.text = std::string(error.what()) + ".";
  box.buttons = MessageButtons::kOk;
  // May be null when no form is both shown and enabled.
  box.owner = ActiveForm();
  ui().ShowMessageBox(box);
}

Form* Application::ActiveForm() const {
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if ((*it)->Visible() && (*it)->Enabled()) return *it;
  }
  return nullptr;
}

void Application::Register(Form& form) { forms_.push_back(&form); }

void Application::Unregister(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  // Cleared so that MainForm() never returns a form that has been removed.
  if (mainForm_ == &form) mainForm_ = nullptr;
}

void Application::Activate(Form& form) {
  if (!form.Enabled()) return;
  // Taken before the reordering, so activating the active form again moves it last without running
  // onActivate a second time.
  const bool wasActive = ActiveForm() == &form;
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  shown_.push_back(&form);
  if (!wasActive && form.onActivate) Dispatch(form.onActivate);
}

void Application::Deactivate(Form& form) {
  const bool wasActive = ActiveForm() == &form;
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  // Hiding a form that is not active leaves the active form as it is.
  if (!wasActive) return;
  if (Form* next = ActiveForm(); next && next->onActivate) Dispatch(next->onActivate);
}

}  // namespace setup::ui
