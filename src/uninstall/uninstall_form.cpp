// The uninstall window's controls, its creation and "&Beenden"; the uninstallation itself is in
// uninstall_run.cpp.
#include "uninstall/uninstall_form.h"

#include "platform/platform.h"
#include "sys/cp1252.h"
#include "ui/application.h"

namespace setup {

// Every control gets this form as its parent and is placed in the body below. main_, progress_ and
// state_ are references, so the main window, the progress dialog and the main window's state must
// outlive this form.
Tf_Uninstal::Tf_Uninstal(Tf_Setup& main, Tf_Progress& progress)
    : ui::Form(main.app(), "f_Uninstal"),
      Bevel1(*this, "Bevel1", ui::BevelShape::kFrame),
      Image1(*this, "Image1", ui::Picture::kProgramIcon),
      Label1(*this, "Label1",
             "Bitte drücken Sie die Taste \"Weiter\" um das Programm zu deinstalieren oder "
             "drücken Sie die Taste \"Beenden\" um den Deinstallationsvorgang abzubrechen."_cp),
      lbInfo(*this, "lbInfo", ""),
      Button1(*this, "Button1", "&Weiter >>"),
      Button2(*this, "Button2", "&Beenden"),
      main_(main),
      progress_(progress),
      state_(main.state()) {
  SetCaption("Deinstallation");
  SetBorder(ui::BorderStyle::kDialog, {true, false, false});
  // The bevel ends at 276 (14 + 262), which leaves the strip below it for the buttons at 292.
  SetClientSize(559, 342);
  SetFont({"Arial", 15, false, false, ui::kBlack});

  Bevel1.SetBounds(14, 14, 531, 262);
  Image1.SetBounds(34, 34, 40, 40);
  Label1.SetBounds(94, 34, 430, 110);
  Label1.wordWrap = true;
  lbInfo.SetBounds(94, 160, 430, 100);
  lbInfo.wordWrap = true;
  Button1.SetBounds(14, 292, 120, 33);
  Button2.SetBounds(146, 292, 120, 33);

  // lbInfo starts with an empty caption. Only FormCreate, run through onCreate, fills it with the
  // running program's path.
  onCreate = [this] { FormCreate(); };
  Button1.onClick = [this] { Button1Click(); };
  Button2.onClick = [this] { Button2Click(); };
}

void Tf_Uninstal::FormCreate() { lbInfo.SetCaption(app().platform().system.ProgramPath()); }

// Ends the program at once through the deployment, without a question and without removing
// anything.
void Tf_Uninstal::Button2Click() { app().deployment().EndNow(app().platform().system); }

}  // namespace setup
