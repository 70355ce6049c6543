#include "app/setup_run.h"

#include "app/deployment_switches.h"
#include "app/main_window.h"
#include "app/process_start.h"
#include "app/setup_state.h"
#include "app/startup_mode.h"
#include "sys/command_line.h"
#include "sys/number_text.h"
#include "sys/os_queries.h"
#include "ui/application.h"
#include "ui/deployment_ui.h"
#include "ui/message_dialogs.h"
#include "ui/progress_window.h"

namespace setup {

namespace {

constexpr const char* kSetupVersion = "1.0";

// The first lines of a deployment log: what was started, by which Setup, on which system.
void NoteStart(Deployment& deployment, System& system) {
  deployment.Note("command line: " + CommandLineOf(system.ProgramPath(), system.Arguments()));
  const auto version = system.VersionRecord();
  std::string windows = LoggedOsName(version);
  if (const auto& v = version) {
    windows += " " + PaddedNumber(v->major) + "." + PaddedNumber(v->minor) + "." +
               PaddedNumber(v->build) + " " + v->servicePack;
  }
  deployment.Note(std::string("Setup ") + kSetupVersion + " on " + windows);
}

// The deployment switches of the command line and the log they ask for; nothing on the line is
// in error when `error` is empty.
struct RunDeployment {
  Deployment deployment;
  std::string error;    // the log's line
  std::string message;  // the box's German text
};

RunDeployment StartDeployment(Platform& platform, bool installer) {
  const DeploymentSwitches switches =
      ParseDeploymentSwitches(platform.system.Arguments(), installer);
  RunDeployment run{
      switches.named ? Deployment(switches.options, platform.files, platform.system) : Deployment(),
      switches.error, switches.message};
  if (run.deployment.Active()) NoteStart(run.deployment, platform.system);
  if (!run.error.empty()) run.deployment.Note(run.error);
  return run;
}

// The application of a run, titled "Setup": under the deployment switches every message box goes
// through the log, under /QUIET no window reaches the screen, and under /PASSIVE only the
// progress window, which goes when the run does.
class RunApplication {
 public:
  RunApplication(Platform& platform, Deployment& deployment)
      : deployment_(deployment),
        screen_(platform.ui, deployment),
        platform_{platform.files, platform.registry, platform.system, platform.shell,
                  deployment.Active() ? static_cast<Ui&>(screen_) : platform.ui},
        app_(platform_, platform_.ui, MessagePump(platform_)) {
    app_.SetDeployment(deployment);
    app_.SetTitle("Setup");
    if (deployment.ShowsProgress()) {
      progress_ = ui::CreateForm<ui::ProgressWindow>(app_);
      deployment.SetProgressView(
          [window = progress_.get()](const std::string& program, const std::string& item,
                                     int percent) { window->Update(program, item, percent); });
    }
  }
  ~RunApplication() {
    deployment_.SetProgressView(nullptr);
    if (progress_) progress_->Hide();
  }
  RunApplication(const RunApplication&) = delete;
  RunApplication& operator=(const RunApplication&) = delete;

  ui::Application& app() { return app_; }

 private:
  Deployment& deployment_;
  ui::DeploymentUi screen_;
  Platform platform_;
  ui::Application app_;
  ui::FormPtr<ui::ProgressWindow> progress_;
};

// Shows `message` in a box of the "Setup" caption before the program ends without doing
// anything; under the deployment switches it goes through the log, and under /QUIET only there.
void ShowClosingMessage(Platform& platform, Deployment& deployment, const std::string& message) {
  RunApplication run(platform, deployment);
  ui::ShowMessage(run.app(), message);
}

// A command line that is not understood ends the run with 87 before anything is done; a person
// at the screen is told why first.
int EndWithBadArguments(Platform& platform, RunDeployment& started) {
  ShowClosingMessage(platform, started.deployment, started.message);
  started.deployment.NoteExitCode(exit_code::kBadArguments);
  return exit_code::kBadArguments;
}

}  // namespace

int RunSetup(Platform& platform, ModeWindows& modeWindows, bool packedMedium) {
  SetupState state;
  state.PackedMedium = packedMedium;
  InitialiseProcessStart(platform.system, state);

  const bool installer = packedMedium || IsInstallerProgram(platform.system.ProgramPath());
  RunDeployment started = StartDeployment(platform, installer);
  if (!started.error.empty()) return EndWithBadArguments(platform, started);
  Deployment& deployment = started.deployment;
  // Nobody is there to mend a half-done installation: a failed one undoes itself.
  if (installer && deployment.Unattended()) {
    deployment.rollback().Start(platform.files, platform.registry);
  }

  RunApplication run(platform, deployment);
  ui::Application& app = run.app();

  auto main = ui::CreateForm<Tf_Setup>(app, state, modeWindows);
  const std::unique_ptr<StartupDialogs> dialogs = modeWindows.CreateDialogs(*main);

  app.SetShowMainForm(!state.SilentMode);
  main->Timer1.SetEnabled(true);
  app.Run(*main);
  return deployment.Finish();
}

int ReportDamagedMedium(Platform& platform, const std::string& message) {
  RunDeployment started = StartDeployment(platform, true);
  if (!started.error.empty()) return EndWithBadArguments(platform, started);
  ShowClosingMessage(platform, started.deployment, message);
  started.deployment.Fail("the packed medium is damaged");
  return started.deployment.Finish();
}

}  // namespace setup
