#include "app/setup_run.h"

#include "app/main_window.h"
#include "app/process_start.h"
#include "app/setup_state.h"
#include "ui/application.h"

namespace setup {

int RunSetup(Platform& platform, ModeWindows& modeWindows) {
  SetupState state;
  InitialiseProcessStart(platform.system, state);

  ui::Application app(platform);
  app.SetTitle("Setup");

  auto main = ui::CreateForm<Tf_Setup>(app, state, modeWindows);
  const std::unique_ptr<StartupDialogs> dialogs = modeWindows.CreateDialogs(*main);

  app.SetShowMainForm(!state.SilentMode);
  main->Timer1.SetEnabled(true);
  app.Run(*main);
  return 0;
}

}  // namespace setup
