// The choice of the user who receives the program group and the shortcuts: offered to an
// administrator when more than one user profile qualifies.
#pragma once

#include <optional>
#include <string>

#include "app/main_window.h"
#include "app/setup_state.h"

namespace setup {

// Lets an administrator pick a profile in the dialog f_Group (unattended: the preselected one
// without showing anything) and sets `TargetProfileDir` to its full path. Returns the chosen
// profile folder's name; nothing, with TargetProfileDir left as it is, for a user without
// administrator rights or when fewer than two profiles qualify. The dialog is placed over the
// part of `main` right of its step list.
std::optional<std::string> SelectTargetUser(Tf_Setup& main, SetupState& state);

}  // namespace setup
