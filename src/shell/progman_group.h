// The last step of an installation: the program group with one shortcut per [Items] entry of
// "Setup.lst", the optional desktop and start-menu shortcuts, the uninstall entry in the
// registry, the closing message with the offer to start the program, and the record of the
// chosen user's profile in the installation log.
#pragma once

#include "app/main_window.h"
#include "app/setup_state.h"
#include "ui/buttons.h"
#include "ui/form.h"
#include "ui/text_controls.h"

namespace setup {

// The windows the step works with. The wizard that runs the step hands in its own; the step
// knows them only as forms and controls.
struct GroupStepWindows {
  Tf_Setup& main;              // its step list moves on; the user dialog is placed over it
  ui::Form& wizard;            // hidden before the options; owner of the closing message
  const ui::Edit& pathField;   // the directory as the user typed it, for the closing message
  ui::Form& options;           // the shortcut options dialog, shown modally
  ui::CheckBox& desktopBox;    // in it: a shortcut on the desktop
  ui::CheckBox& startMenuBox;  // in it: an entry in the start menu
};

// Runs the step once, at the end of the copying. Nothing is reported but the closing message;
// a log entry that cannot be written fails with "Kann nicht nach <log> schreiben".
void CreateProgmanGroup(const GroupStepWindows& windows, SetupState& state);

}  // namespace setup
