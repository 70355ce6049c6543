#include "ui/deployment_ui.h"

#include "ui/form.h"

namespace setup::ui {

namespace {

const char* AnswerName(MessageResult answer) {
  switch (answer) {
    case MessageResult::kOk:
      return "OK";
    case MessageResult::kCancel:
      return "Abbrechen";
    case MessageResult::kYes:
      return "Ja";
    case MessageResult::kNo:
      return "Nein";
  }
  return "?";
}

const char* ModalResultName(int result) {
  switch (result) {
    case mr::kOk:
      return "OK";
    case mr::kYes:
      return "Ja";
    case mr::kNo:
      return "Nein";
    default:
      return "Abbrechen";
  }
}

}  // namespace

MessageResult QuietAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOk:
      return MessageResult::kOk;
    case MessageButtons::kOkCancel:
      return MessageResult::kCancel;
    case MessageButtons::kYesNo:
    case MessageButtons::kYesNoCancel:
      return MessageResult::kNo;
  }
  return MessageResult::kCancel;
}

MessageResult DeploymentUi::ShowMessageBox(const MessageBoxRequest& box) {
  const bool quiet = deployment_.Unattended();
  const MessageResult answer = quiet ? QuietAnswer(box.buttons) : screen_.ShowMessageBox(box);
  deployment_.Note(std::string(quiet ? "message (not shown) \"" : "message \"") + box.caption +
                   "\": " + box.text + "\r" + "answer: " + AnswerName(answer));
  return answer;
}

std::optional<std::string> DeploymentUi::BrowseForFolder(const FolderBrowseRequest& browse) {
  if (!deployment_.Unattended()) return screen_.BrowseForFolder(browse);
  deployment_.Note("folder browser (not shown): cancelled");
  return std::nullopt;
}

void DeploymentUi::FormChanged(ui::Form& form, Change change) {
  if (!deployment_.Unattended() || change != Change::kVisible || Watched(form)) {
    screen_.FormChanged(form, change);
    return;
  }
  // The window stays hidden on the screen; a dialog that waits for an answer gets it now.
  if (form.Visible() && form.IsModal() && form.QuietResult() != mr::kNone &&
      form.ModalResult() == mr::kNone) {
    deployment_.Note("dialog (not shown) \"" + form.Caption() +
                     "\": " + ModalResultName(form.QuietResult()));
    form.SetModalResult(form.QuietResult());
  }
}

void DeploymentUi::ControlChanged(ui::Control& control, Change change) {
  // A form that stays hidden (above) shows its texts to nobody, and the copy page changes two
  // of them for every installed file: under Wine each change is a text set and an invalidation
  // of the window, a round trip to the server each. What the texts are stays in the controls;
  // only their windows are left as they were.
  if (deployment_.Unattended() && change == Change::kText && !Watched(control.form())) return;
  screen_.ControlChanged(control, change);
}

void DeploymentUi::Repaint(ui::Form& form) {
  if (!deployment_.Unattended() || Watched(form)) screen_.Repaint(form);
}

bool DeploymentUi::Watched(const ui::Form& form) const {
  // Only the progress window of /PASSIVE, which asks nothing, may reach the screen.
  return form.statusWindow && deployment_.ShowsProgress();
}

}  // namespace setup::ui
