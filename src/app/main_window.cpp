#include "app/main_window.h"

#include "app/gradient.h"
#include "app/handed_over_paths.h"
#include "app/install_scope.h"
#include "app/startup_mode.h"
#include "app/startup_values.h"
#include "app/step_lists.h"
#include "app/window_placement.h"
#include "platform/platform.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/message_dialogs.h"

namespace setup {

namespace {

// The delay of the unattended driver lets somebody watch the wizard appear; under /QUIET
// nobody watches, so the driver starts at once.
constexpr std::uint32_t kQuietDriverDelayMs = 1;

// The mutex that keeps two Setups of one program from running at once. A mutex name may not
// hold a backslash (it separates the namespace).
std::string InstanceMutexName(const std::string& startMenuFolder) {
  std::string name = "Setup " + startMenuFolder;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

ui::Font ArialFont(int height, bool bold, ui::Colour colour) {
  return {"Arial", height, bold, false, colour};
}

}  // namespace

Tf_Setup::Tf_Setup(ui::Application& app, SetupState& state, ModeWindows& modeWindows)
    : ui::Form(app, "f_Setup"),
      Panel1(*this, "Panel1", ""),
      SetupType(Panel1, "SetupType", "Setup"),
      TreeView1(Panel1, "TreeView1"),
      lbProgName(*this, "lbProgName", ""),
      Label1(*this, "Label1", " Setup-Programm, Version 1.0 - Installation und Deinstallation"),
      Timer1(*this, "Timer1", 200, false),
      AutoTimer(*this, "AutoTimer", 2000, false),
      state_(state),
      modeWindows_(modeWindows) {
  SetCaption("Setup");
  SetBorder(ui::BorderStyle::kSizeable, {true, true, false});
  SetColour(ui::kSilver);
  SetClientSize(800, 600);

  Panel1.SetBounds(0, 0, 201, 600);
  Panel1.SetAlign(ui::Align::kLeft);
  Panel1.bevelOuter = ui::Bevel3d::kNone;

  SetupType.SetBounds(0, 0, 201, 41);
  SetupType.SetAlign(ui::Align::kTop);
  SetupType.bevelOuter = ui::Bevel3d::kLowered;
  SetupType.SetColour(ui::kBlack);
  SetupType.SetFont(ArialFont(22, true, ui::kLime));

  TreeView1.SetAlign(ui::Align::kClient);
  TreeView1.SetColour(ui::kWhite);
  TreeView1.SetFont({"Times New Roman", 15, false, false, ui::kBlack});
  TreeView1.indent = 19;
  TreeView1.hideSelection = false;
  for (std::string_view step : kInstallerSteps) TreeView1.AddNode(std::string(step));

  lbProgName.SetBounds(213, 8, 560, 29);
  lbProgName.transparent = true;
  lbProgName.SetFont({"Arial", 23, true, true, ui::kWhite});

  Label1.SetBounds(0, 582, 800, 18);
  Label1.SetAlign(ui::Align::kBottom);
  Label1.SetColour(ui::kBlack);
  Label1.SetFont(ArialFont(15, true, ui::kLime));

  onCreate = [this] { FormCreate(); };
  onPaint = [this](ui::Canvas& canvas) { FormPaint(canvas); };
  Timer1.onTimer = [this] { Timer1Timer(); };
  AutoTimer.onTimer = [this] { AutoTimerTimer(); };
}

void Tf_Setup::SelectStep(int n) {
  TreeView1.Select(n);
  // The step list is where every part of the run says how far it has come.
  const auto& steps = TreeView1.Nodes();
  if (n >= 0 && static_cast<std::size_t>(n) < steps.size()) {
    app().deployment().Note("step " + steps[static_cast<std::size_t>(n)]);
  }
}

void Tf_Setup::FormCreate() {
  Platform& platform = app().platform();
  System& system = platform.system;
  if (IsUnattendedStart(system.Arguments(), system.KeyDown(Key::kShift),
                        system.KeyDown(Key::kControl))) {
    state_.SilentMode = true;
  }
  Deployment& deployment = app().deployment();
  // Nobody is at the screen: the unattended mode, and more.
  if (deployment.Unattended()) state_.SilentMode = true;

  SelectStep(0);
  app().ProcessMessages();

  const ScreenFacts screen = app().ui().Screen();
  state_.TrueColour = screen.colourDepth > 8;
  if (state_.TrueColour) {
    GradientBitmap = MakeGradientBitmap();
  } else {
    GradientBitmap.reset();
  }

  // A path the program cannot use would stop the run half-way; it ends before it begins.
  if (!CheckHandedOverPaths(app())) deployment.EndNow(system);

  installer_ = state_.PackedMedium || IsInstallerProgram(system.ProgramPath());
  if (installer_) {
    SetupType.SetCaption("Setup");
    configFileName_ = "Setup.lst";
    SelectStep(1);
  } else {
    TreeView1.ClearNodes();
    for (std::string_view step : kUninstallerSteps) TreeView1.AddNode(std::string(step));
    SetupType.SetCaption("Deinstallation");
    ui::Font font = SetupType.font();
    font.colour = ui::kRed;
    SetupType.SetFont(font);
    configFileName_ = "install1.log";
    SetCaption("Deinstallation");
  }

  SetBounds(1, 1, screen.width, screen.workAreaBottom - 3);

  const std::string configPath = AddBackslash(state_.SourceDir) + configFileName_;
  if (!platform.files.FileExists(configPath)) {
    ui::ShowMessage(app(), "Datei " + configFileName_ + " nicht gefunden: " + configPath);
    deployment.Fail("configuration file missing: " + configPath);
    deployment.EndNow(system);
  }

  // Whether the user may install for the machine decides where an earlier installation is
  // looked for, so it is known before the values are read.
  if (installer_ && !DecideInstallScope(platform, deployment, state_)) deployment.EndNow(system);

  // A registry value of the wrong type stops the lookup of an earlier installation with an
  // error report; the name read before it still belongs in the title, so the report is made
  // here and the start goes on.
  try {
    LoadStartupValues(platform, state_, configFileName_, deployment.rollback());
  } catch (const SetupError& error) {
    app().ShowException(error);
  }
  lbProgName.SetCaption(state_.ProgramName);

  // Every start takes the mutex, so a deployment started beside an interactive Setup of the
  // same program learns of it; only a run with deployment switches gives up on it.
  if (!system.ClaimNamedMutex(InstanceMutexName(state_.StartMenuFolder)) && deployment.Active()) {
    deployment.Note("another Setup of \"" + state_.StartMenuFolder + "\" is running");
    deployment.EndNow(system, exit_code::kAlreadyRunning);
  }
  if (installer_ && deployment.options().targetDir) {
    state_.DefaultPath = *deployment.options().targetDir;
  }
  deployment.Note("program \"" + state_.ProgramName + "\", target directory " +
                  (installer_ ? state_.DefaultPath : state_.SourceDir));
  // Whoever watches a run without questions sees from now on what it installs or removes.
  deployment.ShowProgress(state_.ProgramName, "", 0);
}

void Tf_Setup::FormPaint(ui::Canvas& canvas) {
  if (!state_.TrueColour || !GradientBitmap) return;
  // Over the outer size, so the last bands fall below the client area.
  canvas.StretchDraw({0, 0, Width(), Height()}, *GradientBitmap);
}

void Tf_Setup::Timer1Timer() {
  if (!Timer1.Enabled()) return;
  Timer1.SetEnabled(false);

  const bool installer =
      state_.PackedMedium || IsInstallerProgram(app().platform().system.ProgramPath());
  ModeWindow window = installer ? modeWindows_.CreateInstallerWindow(*this)
                                : modeWindows_.CreateUninstallerWindow(*this);
  if (!window.form) {
    Close();
    return;
  }
  ui::Form& form = *window.form;
  form.SetBounds(LeftRightOfSteps(TreeView1.Width(), ClientWidth(), form.Width()),
                 TopCentred(Height(), form.Height()), form.Width(), form.Height());
  const bool quiet = app().deployment().Unattended();
  // Under /QUIET the mode window runs hidden until the driver's work closes it.
  form.SetQuietResult(ui::mr::kNone);
  if (quiet) AutoTimer.SetInterval(kQuietDriverDelayMs);
  if ((installer && state_.SilentMode) || (!installer && quiet)) AutoTimer.SetEnabled(true);

  drivenWizard_ = window.wizard;
  drivenUninstaller_ = window.uninstaller;
  modeForm_ = &form;
  form.ShowModal();
  modeForm_ = nullptr;
  drivenWizard_ = nullptr;
  drivenUninstaller_ = nullptr;
  window.form.reset();
  Close();
}

void Tf_Setup::AutoTimerTimer() {
  AutoTimer.SetEnabled(false);
  // Reported here rather than by the timer's dispatch, so that a quiet run can still end below.
  try {
    if (drivenUninstaller_) {
      // The command line asked for the uninstallation; that is the confirmation.
      drivenUninstaller_->Uninstall();
    } else if (drivenWizard_) {
      // As if the buttons were pressed, whatever their state: Welcome to Info, Info to the
      // licence, accept it (which goes on to the directory), and start with the proposed
      // directory.
      drivenWizard_->bnInstalClick();
      drivenWizard_->bnInstalClick();
      drivenWizard_->bnjaClick();
      drivenWizard_->bnInstalClick();
    }
  } catch (const SetupError& error) {
    app().ShowException(error);
  }
  // The run did not get through (no usable directory, an installation log that cannot be
  // written): on the screen the window waits for somebody; a quiet run has nobody and ends.
  Deployment& deployment = app().deployment();
  if (deployment.Unattended() && modeForm_ && modeForm_->ModalResult() == ui::mr::kNone) {
    deployment.Fail("the run could not go on");
    modeForm_->Close();
  }
}

}  // namespace setup
