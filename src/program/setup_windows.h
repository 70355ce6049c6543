// The windows of the program as the start-up needs them: the readme window, the shortcut
// options dialog and the progress dialog created at the start, the wizard for the installer,
// and the uninstall window for the uninstaller.
#pragma once

#include <memory>

#include "app/mode_windows.h"

namespace setup {

class Tf_info;
class Tf_more;
class Tf_Progress;

class SetupWindows final : public ModeWindows {
 public:
  std::unique_ptr<StartupDialogs> CreateDialogs(Tf_Setup& main) override;
  ModeWindow CreateInstallerWindow(Tf_Setup& main) override;
  ModeWindow CreateUninstallerWindow(Tf_Setup& main) override;

 private:
  // Owned by the StartupDialogs object CreateDialogs returned.
  Tf_info* info_ = nullptr;
  Tf_more* more_ = nullptr;
  Tf_Progress* progress_ = nullptr;
};

}  // namespace setup
