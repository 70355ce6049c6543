/*
 * Builds the progress form in code. The constructor lays out the labels, panels, gauge and cancel
 * button and wires their handlers; creating the form centres it, and the button only records a
 * cancel request.
 */
#include "uninstall/progress_dialog.h"

#include "uninstall/screen_centre.h"

namespace setup {

Tf_Progress::Tf_Progress(ui::Application& app)
    : ui::Form(app, "f_Progress"),
      Label1(*this, "Label1", "Von:"),
      pnFrom(*this, "pnFrom", ""),
      Label2(*this, "Label2", "Nach:"),
      pnTo(*this, "pnTo", ""),
      Gauge1(*this, "Gauge1"),
      bnEsc(*this, "bnEsc", "Abbrechen") {
  SetCaption("Kopiere...");
  SetBorder(ui::BorderStyle::kDialog, {true, false, false});
  SetClientSize(479, 221);

  Label1.SetBounds(16, 22, 50, 20);
  pnFrom.SetBounds(72, 20, 392, 22);
  Label2.SetBounds(16, 57, 50, 20);
  pnTo.SetBounds(72, 55, 392, 22);
  // Both panels drop their outer bevel and align left, so a path shows as plain text beside its
  // label.
  for (ui::Panel* panel : {&pnFrom, &pnTo}) {
    panel->bevelOuter = ui::Bevel3d::kNone;
    panel->alignment = ui::TextAlign::kLeft;
  }
  Gauge1.SetBounds(16, 100, 448, 28);
  Gauge1.foreColour = ui::kBlue;
  Gauge1.SetProgress(0);
  bnEsc.SetBounds(189, 160, 100, 33);

  onCreate = [this] { FormCreate(); };
  bnEsc.onClick = [this] { bnEscClick(); };
}

void Tf_Progress::FormCreate() { CentreOnScreen(*this); }

void Tf_Progress::bnEscClick() { CancelRequested = true; }

}  // namespace setup
