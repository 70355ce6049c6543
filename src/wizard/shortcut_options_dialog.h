// The options dialog f_more, shown after the copying: whether to put a shortcut on the desktop
// and an entry into the start menu. Both boxes start unchecked; "&Ok" closes the dialog with
// the result OK, its close box with another.
#pragma once

#include "app/main_window.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/text_controls.h"

namespace setup {

class Tf_more : public ui::Form {
 public:
  Tf_more(ui::Application& app, Tf_Setup& main);

  ui::GroupBox GroupBox1;
  ui::CheckBox cbDesktop;
  ui::CheckBox cbStartmenu;
  ui::Label lbHint;
  ui::BitmapButton BitBtn1;

  void FormCreate();

 private:
  Tf_Setup& main_;
};

}  // namespace setup
