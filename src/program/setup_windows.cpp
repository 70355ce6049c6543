/*
 * Creates the forms that the start-up asks for. CreateDialogs has to run first, because both
 * window factories dereference the info, more and progress pointers that it sets. Those pointers
 * stay valid only while the returned StartupDialogs object lives, since that object owns the three
 * forms.
 */
#include "program/setup_windows.h"

#include "uninstall/progress_dialog.h"
#include "uninstall/uninstall_form.h"
#include "wizard/readme_window.h"
#include "wizard/shortcut_options_dialog.h"
#include "wizard/wizard_form.h"

namespace setup {

namespace {

// Holds the three forms, so that their lifetime follows the object that CreateDialogs hands back.
struct Dialogs final : StartupDialogs {
  ui::FormPtr<Tf_info> info;
  ui::FormPtr<Tf_more> more;
  ui::FormPtr<Tf_Progress> progress;
};

}  // namespace

std::unique_ptr<StartupDialogs> SetupWindows::CreateDialogs(Tf_Setup& main) {
  auto dialogs = std::make_unique<Dialogs>();
  dialogs->info = ui::CreateForm<Tf_info>(main.app(), main.state());
  dialogs->more = ui::CreateForm<Tf_more>(main.app(), main);
  dialogs->progress = ui::CreateForm<Tf_Progress>(main.app());
  info_ = dialogs->info.get();
  more_ = dialogs->more.get();
  progress_ = dialogs->progress.get();
  return dialogs;
}

ModeWindow SetupWindows::CreateInstallerWindow(Tf_Setup& main) {
  auto wizard = ui::CreateForm<Tf_Aktion>(main, *info_, *more_);
  DrivenWizard* driven = wizard.get();
  return {std::move(wizard), driven};
}

ModeWindow SetupWindows::CreateUninstallerWindow(Tf_Setup& main) {
  auto window = ui::CreateForm<Tf_Uninstal>(main, *progress_);
  DrivenUninstaller* driven = window.get();
  // The uninstaller has no wizard to drive, so that slot stays null and only the uninstaller slot
  // is set.
  return {std::move(window), nullptr, driven};
}

}  // namespace setup
