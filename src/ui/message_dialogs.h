// The standard message boxes: warning ("Warnung"), information ("Information"), confirmation
// ("Bestätigen") and plain (the application title), with the German buttons "OK", "&Ja",
// "&Nein" and "Abbrechen" on every system.
#pragma once

#include <string>

#include "ui/renderer.h"

namespace setup::ui {

class Application;
class Form;

// The caption a box of `kind` carries.
std::string MessageCaption(const Application& app, MessageKind kind);

// Shows `text` in a box of `kind` with `buttons` and returns the answer.
MessageResult MessageDlg(Application& app, const std::string& text, MessageKind kind,
                         MessageButtons buttons, Form* owner = nullptr);

// A plain box with an OK button.
void ShowMessage(Application& app, const std::string& text);

}  // namespace setup::ui
