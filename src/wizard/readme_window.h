// The readme window f_info: the file "Liesmich.txt" of the distribution medium over the whole
// screen, read afresh each time the window is activated.
#pragma once

#include "app/setup_state.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/text_controls.h"

namespace setup {

class Tf_info : public ui::Form {
 public:
  Tf_info(ui::Application& app, SetupState& state);

  ui::Memo Memo1;
  ui::Panel pnBottom;
  ui::Button bnGoOn;

  void FormCreate();
  void FormActivate();
  void bnGoOnClick();

 private:
  SetupState& state_;
};

}  // namespace setup
