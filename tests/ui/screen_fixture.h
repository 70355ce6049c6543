// A fresh simulated machine with an application on it, and a script for the person at its
// screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/ui/script_user.h"
#include "platform/sim/ui/sim_ui.h"
#include "support/temp_machine.h"
#include "ui/application.h"

namespace setup::test {

class ScreenFixture {
 public:
  explicit ScreenFixture(const sim::MachineDescription& description = {})
      : machine(description),
        app(machine.platform(), machine.platform().ui, MessagePump(machine.platform())) {
    app.SetTitle("Setup");
  }

  // The user follows `script` from now on (one action per line).
  void Script(const std::string& script) {
    user_ = std::make_unique<sim::ScriptUser>(script);
    machine.machine().ui().SetUser(user_.get());
  }
  bool ScriptDone() const { return user_ && user_->Finished(); }
  sim::SimUi& screen() { return machine.machine().ui(); }
  const std::vector<std::string>& journal() { return machine.machine().journal().entries(); }
  std::uint32_t Now() { return machine.machine().tick; }

  TempMachine machine;
  ui::Application app;

 private:
  std::unique_ptr<sim::ScriptUser> user_;
};

}  // namespace setup::test
