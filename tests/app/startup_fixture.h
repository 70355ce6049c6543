// The start-up on a fresh simulated machine: a medium on D: with its configuration file, and
// stand-ins for the windows the start-up opens, which record what happens to them.
#pragma once

#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/mode_windows.h"
#include "app/process_start.h"
#include "app/setup_state.h"
#include "ui/buttons.h"
#include "ui/screen_fixture.h"

namespace setup::test {

// A mode window that records where it was shown and which wizard buttons the driver pressed;
// after the driver's four presses, or on its OK button, it closes.
class ModeWindowStandIn : public ui::Form, public DrivenWizard {
 public:
  ModeWindowStandIn(ui::Application& app, std::string& presses, std::vector<int>& shownAt)
      : ui::Form(app, "f_Mode"), ok(*this, "ok", "OK"), presses_(presses), shownAt_(shownAt) {
    SetBorder(ui::BorderStyle::kDialog, {false, false, false});
    SetClientSize(517, 325);
    ok.SetBounds(10, 280, 90, 33);
    ok.SetModalResult(ui::mr::kOk);
    onShow = [this] { shownAt_ = {Left(), Top(), Width(), Height()}; };
  }
  void bnInstalClick() override { Press('I'); }
  void bnjaClick() override { Press('J'); }

  ui::Button ok;

 private:
  void Press(char button) {
    presses_ += button;
    if (presses_.size() == 4) SetModalResult(ui::mr::kOk);
  }
  std::string& presses_;
  std::vector<int>& shownAt_;
};

class ModeWindowsStandIn final : public ModeWindows {
 public:
  std::unique_ptr<StartupDialogs> CreateDialogs(Tf_Setup&) override {
    created += "dialogs ";
    return std::make_unique<StartupDialogs>();
  }
  ModeWindow CreateInstallerWindow(Tf_Setup& main) override {
    created += "installer ";
    auto form = ui::CreateForm<ModeWindowStandIn>(main.app(), presses, shownAt);
    DrivenWizard* wizard = form.get();
    return {std::move(form), wizard};
  }
  ModeWindow CreateUninstallerWindow(Tf_Setup& main) override {
    created += "uninstaller ";
    if (!hasUninstaller) return {};
    return {ui::CreateForm<ModeWindowStandIn>(main.app(), presses, shownAt), nullptr};
  }

  bool hasUninstaller = true;
  std::string created;
  std::string presses;
  std::vector<int> shownAt;  // left, top, width, height when shown
};

// A machine whose description the test sets before the program starts.
inline sim::MachineDescription Described(const std::string& programPath,
                                         std::vector<std::string> arguments = {},
                                         bool shift = false, bool control = false) {
  sim::MachineDescription d;
  d.programPath = programPath;
  d.arguments = std::move(arguments);
  d.shiftHeld = shift;
  d.controlHeld = control;
  return d;
}

}  // namespace setup::test
