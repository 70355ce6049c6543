// The main window: a gradient background over the whole screen with the program's name and,
// on the left, the step list that marks how far the installation or uninstallation has come.
// Its creation decides the mode and the unattended flag, checks for the configuration file and
// loads the start-up values; its first timer tick opens the mode window over it.
#pragma once

#include <optional>
#include <string>

#include "app/mode_windows.h"
#include "app/setup_state.h"
#include "ui/canvas.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/text_controls.h"
#include "ui/timer.h"

namespace setup {

class Tf_Setup : public ui::Form {
 public:
  Tf_Setup(ui::Application& app, SetupState& state, ModeWindows& modeWindows);

  ui::Panel Panel1;
  ui::Panel SetupType;
  ui::TreeView TreeView1;
  ui::Label lbProgName;
  ui::Label Label1;
  ui::Timer Timer1;
  ui::Timer AutoTimer;

  // Built by FormCreate when the screen has more than 8 bits per pixel.
  std::optional<ui::Bitmap> GradientBitmap;

  void FormCreate();
  void FormPaint(ui::Canvas& canvas);
  void Timer1Timer();
  void AutoTimerTimer();

  // Makes node `n` of the step list the selected one.
  void SelectStep(int n);

  SetupState& state() const { return state_; }
  // Decided by FormCreate.
  bool InstallerMode() const { return installer_; }
  // "Setup.lst" or "install1.log", decided by FormCreate.
  const std::string& ConfigFileName() const { return configFileName_; }

 private:
  SetupState& state_;
  ModeWindows& modeWindows_;
  bool installer_ = true;
  std::string configFileName_;
  DrivenWizard* drivenWizard_ = nullptr;            // while the wizard is open
  DrivenUninstaller* drivenUninstaller_ = nullptr;  // while a quiet uninstall window is open
  ui::Form* modeForm_ = nullptr;                    // while the mode window is open
};

}  // namespace setup
