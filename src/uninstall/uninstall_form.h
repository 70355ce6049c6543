// The uninstall window f_Uninstal, which the start-up opens when the program does not run as
// "SETUP.EXE": the running program's path, "&Weiter >>" to uninstall and "&Beenden" to leave.
// After one confirmation, "&Weiter >>" removes the logged files, the uninstall entry, the group
// and the shortcuts, offers to delete the program directory, reports and ends the program.
#pragma once

#include "app/main_window.h"
#include "app/setup_state.h"
#include "ui/buttons.h"
#include "ui/decorations.h"
#include "ui/form.h"
#include "ui/text_controls.h"
#include "uninstall/progress_dialog.h"

namespace setup {

class Tf_Uninstal : public ui::Form, public DrivenUninstaller {
 public:
  Tf_Uninstal(Tf_Setup& main, Tf_Progress& progress);

  ui::Bevel Bevel1;
  ui::Image Image1;
  ui::Label Label1;
  ui::Label lbInfo;
  ui::Button Button1;
  ui::Button Button2;

  void FormCreate();
  void Button1Click();
  void Button2Click();
  // Everything after the confirmation: files, entry, group and shortcuts, program directory,
  // the final message, and the end of the program.
  void Uninstall() override;

 private:
  Tf_Setup& main_;
  Tf_Progress& progress_;
  SetupState& state_;
};

}  // namespace setup
