// The dialog f_Group, in which an administrator picks the user whose start menu and desktop
// receive the program group and the shortcuts. It has no cancel: however it is closed, the
// entry selected in cbUsers is the choice.
#pragma once

#include "ui/buttons.h"
#include "ui/canvas.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/text_controls.h"

namespace setup {

class Tf_Group : public ui::Form {
 public:
  explicit Tf_Group(ui::Application& app);

  ui::Label Label1;
  ui::ComboBox cbUsers;
  ui::Label Label2;
  ui::Label Label3;
  ui::BitmapButton BitBtn1;

  // Draws entry `index` of cbUsers as the user knows it (UserDisplayText); the entry itself
  // keeps the full folder name.
  void cbUsersDrawItem(ui::ComboBox& control, int index, const ui::Rect& rect,
                       ui::DrawItemState state, ui::Canvas& canvas);
};

}  // namespace setup
