/*
 * Lays out a fixed 420 by 96 client area with a bold program label, an item label and a blue
 * gauge, centres itself once created, and is filled and shown by Update calls from the run.
 */
#include "ui/progress_window.h"

#include "ui/application.h"

namespace setup::ui {

ProgressWindow::ProgressWindow(Application& app)
    : Form(app, "f_Passive"),
      lbProgram(*this, "lbProgram", ""),
      lbItem(*this, "lbItem", ""),
      gauge(*this, "gauge") {
  statusWindow = true;
  SetCaption(app.Title());
  SetBorder(BorderStyle::kDialog, {false, false, false});
  SetClientSize(420, 96);

  lbProgram.SetBounds(16, 12, 388, 18);
  Font bold = lbProgram.font();
  bold.bold = true;
  lbProgram.SetFont(bold);
  lbItem.SetBounds(16, 36, 388, 18);
  gauge.SetBounds(16, 62, 388, 20);
  gauge.foreColour = kBlue;

  // In the middle of the screen, once the form has its size on this screen.
  onCreate = [this] {
    // Runs at creation, after the form is scaled to the screen, so Width() and Height() are screen
    // pixels; halving the leftover width and height centres it.
    const ScreenFacts screen = this->app().ui().Screen();
    SetBounds((screen.width - Width()) / 2, (screen.height - Height()) / 2, Width(), Height());
  };
}

void ProgressWindow::Update(const std::string& program, const std::string& item, int percent) {
  // An empty program keeps the previous name in both label and caption, while the item is always
  // replaced, even by an empty one.
  if (!program.empty()) {
    lbProgram.SetCaption(program);
    SetCaption(program);
  }
  lbItem.SetCaption(item);
  gauge.SetProgress(percent);
  if (!Visible()) Show();
  Repaint();
}

}  // namespace setup::ui
