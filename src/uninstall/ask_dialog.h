// The question f_Ask before the program directory goes: the question itself on a yellow panel
// and the list of everything that would be deleted. "Ja, Dateien löschen !!" closes it with
// the result OK, "Nein, Dateien nicht löschen" with No; it has no handlers of its own.
#pragma once

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/text_controls.h"

namespace setup {

class Tf_Ask : public ui::Form {
 public:
  explicit Tf_Ask(ui::Application& app);

  ui::Panel Panel1;
  ui::Label lbInfo;
  ui::Label Label2;
  ui::ListBox lbFiles;
  ui::Button Button2;
  ui::Button Button1;

  void FormCreate();
};

}  // namespace setup
