#include "shell/target_user.h"

#include <vector>

#include "app/window_placement.h"
#include "platform/platform.h"
#include "shell/group_dialog.h"
#include "shell/profile_users.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/profiles_directory.h"
#include "ui/application.h"

namespace setup {

std::optional<std::string> SelectTargetUser(Tf_Setup& main, SetupState& state) {
  Platform& platform = main.app().platform();
  if (!IsAdministrator(platform.system)) return std::nullopt;

  std::vector<std::string> users;
  GetProfileUsers(platform, users);
  if (users.size() < 2) return std::nullopt;

  auto dialog = ui::CreateForm<Tf_Group>(main.app());
  // The main window's outer height, unlike the options dialog, which centres in the client area.
  dialog->SetBounds(LeftRightOfSteps(main.TreeView1.Width(), main.ClientWidth(), dialog->Width()),
                    TopCentred(main.Height(), dialog->Height()), dialog->Width(), dialog->Height());
  dialog->cbUsers.SetItems(users);
  dialog->cbUsers.SetItemIndex(PreselectedUser(users, GetCurrentUserName(platform.system)));

  // No cancel: however the dialog is closed, the entry selected then is the choice.
  if (!state.SilentMode) dialog->ShowModal();
  const std::string chosen = dialog->cbUsers.Text();
  if (chosen.empty()) return std::nullopt;

  state.TargetProfileDir = AddBackslash(GetProfilesDirectory(platform)) + chosen;
  return chosen;
}

}  // namespace setup
