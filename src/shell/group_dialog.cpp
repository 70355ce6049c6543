#include "shell/group_dialog.h"

#include "shell/profile_users.h"
#include "sys/cp1252.h"

namespace setup {

Tf_Group::Tf_Group(ui::Application& app)
    : ui::Form(app, "f_Group"),
      Label1(*this, "Label1", "Programmgruppe einrichten für Benutzer:"_cp),
      cbUsers(*this, "cbUsers"),
      Label2(*this, "Label2",
             "Sie sind als Benutzer mit Administratorrechten angemeldet und können hier bei "
             "Bedarf einen anderen Benutzer bestimmen, für den die Programmgruppe angelegt "
             "werden soll. "_cp),
      Label3(*this, "Label3",
             "Wählen Sie \"Alle Anwender\" wenn die Programmgruppe für alle Anwender "
             "eingerichtet werden soll."_cp),
      BitBtn1(*this, "BitBtn1", "OK", ui::Glyph::kOk) {
  SetCaption("Programmgruppe anlegen");
  SetBorder(ui::BorderStyle::kDialog, {true, false, false});
  SetClientSize(427, 255);
  SetFont({"MS Sans Serif", 13, false, false, ui::kDefaultColour});

  Label1.SetBounds(16, 17, 241, 18);
  cbUsers.SetBounds(16, 39, 377, 26);
  cbUsers.style = ui::ComboStyle::kOwnerDrawFixed;
  cbUsers.itemHeight = 20;
  cbUsers.onDrawItem = [this](ui::ComboBox& control, int index, const ui::Rect& rect,
                              ui::DrawItemState state, ui::Canvas& canvas) {
    cbUsersDrawItem(control, index, rect, state, canvas);
  };
  const ui::Font navy{"MS Sans Serif", 13, false, false, ui::kNavy};
  Label2.SetBounds(16, 74, 377, 53);
  Label2.wordWrap = true;
  Label2.SetFont(navy);
  Label3.SetBounds(16, 138, 377, 53);
  Label3.wordWrap = true;
  Label3.SetFont(navy);
  BitBtn1.SetBounds(16, 203, 105, 33);
  BitBtn1.SetModalResult(ui::mr::kOk);

  // The list has the focus first, so the arrow keys choose at once and Enter confirms.
  FocusControl(cbUsers);
}

void Tf_Group::cbUsersDrawItem(ui::ComboBox& control, int index, const ui::Rect& rect,
                               ui::DrawItemState, ui::Canvas& canvas) {
  if (index == -1) return;
  // The combo box has chosen the brush of the entry's state (selected or not) already.
  canvas.FillRect(rect);
  // An index the list does not hold draws an empty entry rather than failing.
  const auto& items = control.Items();
  const std::string text =
      index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[index] : std::string();
  canvas.TextOut(rect.left + 2, rect.top, UserDisplayText(text));
}

}  // namespace setup
