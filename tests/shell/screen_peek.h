// A scripted user who also notes what the screen shows while a given window is active, so a
// test can look at a dialog that is gone again when the code under test returns.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/ui/script_user.h"
#include "platform/sim/ui/sim_ui.h"
#include "ui/form.h"

namespace setup::test {

class PeekingUser final : public sim::SimUser {
 public:
  PeekingUser(std::string formName, const std::string& script)
      : formName_(std::move(formName)), script_(script) {}

  sim::UserStep Next(sim::SimUi& screen) override {
    ui::Form* active = screen.ActiveForm();
    if (!seen && active && active->name() == formName_ && !screen.OpenMessageBox()) {
      seen = true;
      text = screen.ScreenText();
      left = active->Left();
      top = active->Top();
      width = active->Width();
      height = active->Height();
    }
    return script_.Next(screen);
  }
  bool Finished() const { return script_.Finished(); }

  bool seen = false;
  std::vector<std::string> text;
  int left = 0, top = 0, width = 0, height = 0;

 private:
  std::string formName_;
  sim::ScriptUser script_;
};

}  // namespace setup::test
