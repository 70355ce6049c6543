// The windows the start-up opens besides its own main window. The start-up lies below the
// wizard and the uninstaller, so it receives them through this interface from the program's
// entry point, which knows all of them.
#pragma once

#include <memory>

#include "ui/form.h"

namespace setup {

class Tf_Setup;

// The two buttons of the wizard that the unattended driver presses.
class DrivenWizard {
 public:
  virtual ~DrivenWizard() = default;
  virtual void bnInstalClick() = 0;
  virtual void bnjaClick() = 0;
};

// The uninstall window as the driver of a quiet run works it.
class DrivenUninstaller {
 public:
  virtual ~DrivenUninstaller() = default;
  // The uninstallation as after a confirmed "&Weiter >>", to its end.
  virtual void Uninstall() = 0;
};

// The window the start-up shows modally over the main window.
struct ModeWindow {
  ui::FormPtr<ui::Form> form;                // null: this build has no such window
  DrivenWizard* wizard = nullptr;            // the installer's wizard, for the unattended driver
  DrivenUninstaller* uninstaller = nullptr;  // the uninstall window, for a quiet run
};

// The windows created hidden at the start that live until the program ends (the readme window,
// the shortcut options, the progress dialog); destroying the object destroys them.
class StartupDialogs {
 public:
  virtual ~StartupDialogs() = default;
};

class ModeWindows {
 public:
  virtual ~ModeWindows() = default;
  // Creates the start-up dialogs, after the main window and before any other window.
  virtual std::unique_ptr<StartupDialogs> CreateDialogs(Tf_Setup& main) = 0;
  // Creates the installer's wizard (its creation handler has run).
  virtual ModeWindow CreateInstallerWindow(Tf_Setup& main) = 0;
  // Creates the uninstall window (its creation handler has run).
  virtual ModeWindow CreateUninstallerWindow(Tf_Setup& main) = 0;
};

}  // namespace setup
