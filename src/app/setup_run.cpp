#include "app/setup_run.h"

#include <cstdio>

#include "app/deployment_switches.h"
#include "app/main_window.h"
#include "app/process_start.h"
#include "app/setup_state.h"
#include "app/startup_mode.h"
#include "sys/os_queries.h"
#include "ui/application.h"
#include "ui/deployment_ui.h"
#include "ui/message_dialogs.h"

namespace setup {

namespace {

constexpr const char* kSetupVersion = "1.0";

// The first lines of a deployment log: what was started, by which Setup, on which system.
void NoteStart(Deployment& deployment, System& system) {
  std::string line = system.ProgramPath();
  for (const std::string& argument : system.Arguments()) line += " " + argument;
  deployment.Note("command line: " + line);
  std::string windows = GetOSName(system);
  if (const auto v = system.VersionRecord()) {
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, " %u.%u.%u ", static_cast<unsigned>(v->major),
                  static_cast<unsigned>(v->minor), static_cast<unsigned>(v->build));
    windows += numbers + v->servicePack;
  }
  deployment.Note(std::string("Setup ") + kSetupVersion + " on " + windows);
}

// The deployment switches of the command line and the log they ask for; nothing on the line is
// in error when `error` is empty.
struct RunDeployment {
  Deployment deployment;
  std::string error;
};

RunDeployment StartDeployment(Platform& platform, bool installer) {
  const DeploymentSwitches switches =
      ParseDeploymentSwitches(platform.system.Arguments(), installer);
  RunDeployment run{
      switches.named ? Deployment(switches.options, platform.files, platform.system) : Deployment(),
      switches.error};
  if (run.deployment.Active()) NoteStart(run.deployment, platform.system);
  if (!run.error.empty()) {
    run.deployment.Note(run.error);
    run.deployment.NoteExitCode(exit_code::kBadArguments);
  }
  return run;
}

}  // namespace

int RunSetup(Platform& platform, ModeWindows& modeWindows, bool packedMedium) {
  SetupState state;
  state.PackedMedium = packedMedium;
  InitialiseProcessStart(platform.system, state);

  RunDeployment started =
      StartDeployment(platform, packedMedium || IsInstallerProgram(platform.system.ProgramPath()));
  if (!started.error.empty()) return exit_code::kBadArguments;
  Deployment& deployment = started.deployment;

  // Under the deployment switches every message box goes through the log, and under /QUIET
  // no window reaches the screen.
  ui::DeploymentUi screen(platform.ui, deployment);
  Platform run{platform.files, platform.registry, platform.system, platform.shell,
               deployment.Active() ? static_cast<Ui&>(screen) : platform.ui};

  ui::Application app(run);
  app.SetDeployment(deployment);
  app.SetTitle("Setup");

  auto main = ui::CreateForm<Tf_Setup>(app, state, modeWindows);
  const std::unique_ptr<StartupDialogs> dialogs = modeWindows.CreateDialogs(*main);

  app.SetShowMainForm(!state.SilentMode);
  main->Timer1.SetEnabled(true);
  app.Run(*main);
  return deployment.Finish();
}

int ReportDamagedMedium(Platform& platform, const std::string& message) {
  RunDeployment started = StartDeployment(platform, true);
  if (!started.error.empty()) return exit_code::kBadArguments;
  Deployment& deployment = started.deployment;
  ui::DeploymentUi screen(platform.ui, deployment);
  Platform run{platform.files, platform.registry, platform.system, platform.shell,
               deployment.Active() ? static_cast<Ui&>(screen) : platform.ui};
  ui::Application app(run);
  app.SetDeployment(deployment);
  app.SetTitle("Setup");
  ui::ShowMessage(app, message);
  deployment.Fail("the packed medium is damaged");
  return deployment.Finish();
}

}  // namespace setup
