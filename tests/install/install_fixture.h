// The installation engine on a fresh simulated machine, without the rest of the wizard: a window
// with the copy page's two panels and bar, a setup state as the start-up leaves it, and a file
// system that can be told to fail.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "install/copy_page.h"
#include "platform/sim/ui/script_user.h"
#include "platform/sim/ui/sim_ui.h"
#include "support/faulty_file_system.h"
#include "support/temp_machine.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/gauge.h"

namespace setup::test {

class CopyWindow : public ui::Form {
 public:
  explicit CopyWindow(ui::Application& app)
      : Form(app, "f_Aktion"),
        pnFrom(*this, "pnFrom", ""),
        pnTo(*this, "pnTo", ""),
        Gauge1(*this, "Gauge1") {
    SetClientSize(400, 200);
  }
  ui::Panel pnFrom;
  ui::Panel pnTo;
  ui::Gauge Gauge1;
};

class InstallFixture {
 public:
  explicit InstallFixture(const sim::MachineDescription& d = {})
      : machine(d),
        files(machine.platform().files),
        platform{files, machine.platform().registry, machine.platform().system,
                 machine.platform().shell, machine.platform().ui},
        app(platform, platform.ui, MessagePump(platform)) {
    app.SetTitle("Setup");
    state.SourceDir = "D:\\";
    state.TargetDir = "C:\\Ziel";
    state.ProgramName = "Demo";
    state.GroupName = "Gruppe";
    state.StartMenuFolder = "Demo";
    machine.platform().files.MakeDirectory("C:\\Ziel");
    window = ui::CreateForm<CopyWindow>(app);
  }

  Installation Run() {
    return {app, state, {*window, window->pnFrom, window->pnTo, window->Gauge1}};
  }

  // The user follows `script` from now on; without one, a question stops the test.
  void Script(const std::string& script) {
    user_ = std::make_unique<sim::ScriptUser>(script);
    machine.machine().ui().SetUser(user_.get());
  }
  bool ScriptDone() const { return user_ && user_->Finished(); }

  // The journal's message boxes and answers, in order.
  std::vector<std::string> Dialogs() {
    std::vector<std::string> out;
    for (const std::string& line : machine.machine().journal().entries()) {
      if (line.starts_with("message ") || line.starts_with("answer ")) out.push_back(line);
    }
    return out;
  }

  // The journal line of a message box with `text`: line breaks as \r, and a backslash that
  // would read as such an escape doubled.
  static std::string Journaled(const std::string& kind, const std::string& buttons,
                               const std::string& text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\r') {
        escaped += "\\r";
      } else if (c == '\\' && i + 1 < text.size() &&
                 (text[i + 1] == 'r' || text[i + 1] == 'n' || text[i + 1] == '\\')) {
        escaped += "\\\\";
      } else {
        escaped.push_back(c);
      }
    }
    const std::string caption = kind == "warning" ? "Warnung" : "Setup";
    return "message " + kind + " \"" + caption + "\" [" + buttons + "]: " + escaped;
  }

  TempMachine machine;
  FaultyFileSystem files;
  Platform platform;
  ui::Application app;
  SetupState state;
  ui::FormPtr<CopyWindow> window;

 private:
  std::unique_ptr<sim::ScriptUser> user_;
};

}  // namespace setup::test
