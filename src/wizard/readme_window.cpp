/*
 * Shows Liesmich.txt from the source directory in a read-only, vertically scrolling memo that
 * fills the window above a bottom panel. The panel holds the button that closes the window. On
 * creation the window is sized from the screen, and each activation loads the file into the memo
 * again.
 */
#include "wizard/readme_window.h"

#include "platform/platform.h"
#include "sys/paths.h"
#include "ui/application.h"

namespace setup {

Tf_info::Tf_info(ui::Application& app, SetupState& state)
    : ui::Form(app, "f_info"),
      Memo1(*this, "Memo1"),
      pnBottom(*this, "pnBottom", ""),
      bnGoOn(pnBottom, "bnGoOn", "&Weiter  >>"),
      state_(state) {
  SetCaption("Aktuelle Info - Liesmich.txt");
  SetBorder(ui::BorderStyle::kSizeable, {true, false, false});
  SetClientSize(800, 600);

  pnBottom.SetBounds(0, 550, 800, 50);
  pnBottom.SetAlign(ui::Align::kBottom);
  bnGoOn.SetBounds(12, 9, 141, 33);

  Memo1.SetAlign(ui::Align::kClient);
  Memo1.SetFont({"Courier New", 18, true, false, ui::kBlack});
  Memo1.scrollBars = ui::ScrollBars::kVertical;
  Memo1.readOnly = true;

  onCreate = [this] { FormCreate(); };
  onActivate = [this] { FormActivate(); };
  bnGoOn.onClick = [this] { bnGoOnClick(); };
}

void Tf_info::FormCreate() {
  const ScreenFacts screen = app().ui().Screen();
  // The height leaves the bottom 50 pixels of the screen uncovered.
  SetBounds(1, 1, screen.width, screen.height - 50);
}

void Tf_info::FormActivate() {
  // Because the file is loaded again on every activation, changes to it show when the window comes
  // back to the front.
  Memo1.LoadFromFile(app().platform().files, AddBackslash(state_.SourceDir) + "Liesmich.txt");
}

void Tf_info::bnGoOnClick() { Close(); }

}  // namespace setup
