/*
 * Builds a MessageBoxRequest from the kind, text, buttons and owner, with the caption chosen by
 * kind, and hands it to the backend's ShowMessageBox, whose answer is returned unchanged;
 * ShowMessage is the plain OK-only case and discards the answer.
 */
#include "ui/message_dialogs.h"

#include "sys/cp1252.h"
#include "ui/application.h"

namespace setup::ui {

std::string MessageCaption(const Application& app, MessageKind kind) {
  switch (kind) {
    case MessageKind::kWarning:
      return "Warnung";
    case MessageKind::kInformation:
      return "Information";
    case MessageKind::kConfirmation:
      return "Bestätigen"_cp;
    // Plain boxes and the default error report both fall through to the application title.
    case MessageKind::kPlain:
    case MessageKind::kError:
      break;
  }
  return app.Title();
}

MessageResult MessageDlg(Application& app, const std::string& text, MessageKind kind,
                         MessageButtons buttons, Form* owner) {
  MessageBoxRequest box;
  box.kind = kind;
  box.caption = MessageCaption(app, kind);
  box.text = text;
  box.buttons = buttons;
  box.owner = owner;
  return app.ui().ShowMessageBox(box);
}

void ShowMessage(Application& app, const std::string& text) {
  MessageDlg(app, text, MessageKind::kPlain, MessageButtons::kOk);
}

}  // namespace setup::ui
