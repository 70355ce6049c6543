/*
 * Builds the fixed 632 by 438 confirmation form: a light-yellow lowered panel holding a wrapping
 * bold info label, a heading, the file list and two buttons whose modal results close the form,
 * which then centres itself on the screen when created. The texts of lbInfo and lbFiles are left
 * empty here for the caller to fill.
 */
#include "uninstall/ask_dialog.h"

#include "sys/cp1252.h"
#include "uninstall/screen_centre.h"

namespace setup {

namespace {
// Red 255, green 255, blue 128.
constexpr ui::Colour kLightYellow = 0x80FFFF;
}  // namespace

Tf_Ask::Tf_Ask(ui::Application& app)
    : ui::Form(app, "f_Ask"),
      Panel1(*this, "Panel1", ""),
      lbInfo(Panel1, "lbInfo", ""),
      Label2(*this, "Label2", "Zu löschende Verzeichnisse und Dateien:"_cp),
      lbFiles(*this, "lbFiles"),
      Button2(*this, "Button2", "Nein, Dateien nicht löschen"_cp),
      Button1(*this, "Button1", "Ja, Dateien löschen !!"_cp) {
  SetCaption("Sicherheitsabfrage!");
  SetBorder(ui::BorderStyle::kDialog, {true, false, false});
  SetClientSize(632, 438);

  Panel1.SetBounds(12, 12, 608, 96);
  Panel1.SetColour(kLightYellow);
  Panel1.bevelOuter = ui::Bevel3d::kLowered;
  lbInfo.SetBounds(10, 10, 588, 76);
  lbInfo.SetColour(kLightYellow);
  lbInfo.wordWrap = true;
  lbInfo.SetFont({"Arial", 16, true, false, ui::kBlack});

  Label2.SetBounds(12, 120, 608, 20);
  lbFiles.SetBounds(12, 142, 608, 232);
  lbFiles.itemHeight = 20;
  lbFiles.SetFont({"Arial", 17, false, false, ui::kBlack});

  Button2.SetBounds(12, 390, 250, 36);
  // Button2, on the left, gives the No result and Button1, to its right, gives OK.
  Button2.SetModalResult(ui::mr::kNo);
  Button1.SetBounds(274, 390, 250, 36);
  Button1.SetModalResult(ui::mr::kOk);

  onCreate = [this] { FormCreate(); };
}

void Tf_Ask::FormCreate() { CentreOnScreen(*this); }

}  // namespace setup
