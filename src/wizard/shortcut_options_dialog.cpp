/*
 * Builds the options dialog: two check boxes and a hint inside a group box, and an OK button. On
 * creation the dialog is placed over the main window. The group box caption is bold, while the
 * boxes use the same face and size in plain weight, and the hint is navy. BitBtn1 carries the
 * modal result OK, so pressing it ends a modal showing with that result.
 */
#include "wizard/shortcut_options_dialog.h"

#include "app/window_placement.h"
#include "sys/cp1252.h"

namespace setup {

Tf_more::Tf_more(ui::Application& app, Tf_Setup& main)
    : ui::Form(app, "f_more"),
      GroupBox1(*this, "GroupBox1", " Setup kann für das Programm einrichten: "_cp),
      cbDesktop(GroupBox1, "cbDesktop", "Auf dem Desktop eine &Verknüpfung anlegen"_cp, false),
      cbStartmenu(GroupBox1, "cbStartmenu", "Einen Eintrag in das &Startmenü vornehmen"_cp, false),
      lbHint(GroupBox1, "lbHint",
             "Wählen Sie bei Bedarf eine oder mehrere der oben angebotenen Optionen aus."_cp),
      BitBtn1(*this, "BitBtn1", "&Ok", ui::Glyph::kOk),
      main_(main) {
  SetCaption("Anwendungs-Einrichtung...");
  SetBorder(ui::BorderStyle::kDialog, {true, false, false});
  SetClientSize(440, 245);

  GroupBox1.SetBounds(14, 10, 412, 170);
  GroupBox1.SetFont({"MS Sans Serif", 13, true, false, ui::kDefaultColour});
  const ui::Font plain{"MS Sans Serif", 13, false, false, ui::kDefaultColour};
  cbDesktop.SetBounds(18, 30, 380, 24);
  cbDesktop.SetFont(plain);
  cbStartmenu.SetBounds(18, 62, 380, 24);
  cbStartmenu.SetFont(plain);
  lbHint.SetBounds(18, 104, 380, 50);
  lbHint.wordWrap = true;
  lbHint.SetFont({"MS Sans Serif", 13, false, false, ui::kNavy});

  BitBtn1.SetBounds(14, 195, 105, 33);
  BitBtn1.SetModalResult(ui::mr::kOk);

  onCreate = [this] { FormCreate(); };
}

// The left edge comes from LeftRightOfSteps with the width of the main window's step tree, and the
// top from TopCentred against the main window's client height. The size set in the constructor is
// kept.
void Tf_more::FormCreate() {
  const int stepListWidth = main_.TreeView1.Width();
  SetBounds(LeftRightOfSteps(stepListWidth, main_.ClientWidth(), Width()),
            TopCentred(main_.ClientHeight(), Height()), Width(), Height());
}

}  // namespace setup
