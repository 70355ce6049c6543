// What the installation works with: the application, the setup state and the wizard's copy
// page. The wizard hands over its own controls, so this library needs no wizard class and the
// wizard can call into it.
#pragma once

#include "app/setup_state.h"
#include "install/install_log.h"
#include "ui/application.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/gauge.h"

namespace setup {

struct CopyPage {
  ui::Form& window;   // the wizard: repainted before each file, owner of the questions
  ui::Control& from;  // shows the source of the file being installed
  ui::Control& to;    // shows its destination; the log records exactly this text
  ui::Gauge& gauge;   // advanced before each file; its position numbers the log entries
};

struct Installation {
  ui::Application& app;
  SetupState& state;
  CopyPage page;
  InstallLog log{};  // written as the files are installed
};

}  // namespace setup
