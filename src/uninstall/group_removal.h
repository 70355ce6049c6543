// Removing the program group and the desktop and start-menu shortcuts that the installer made,
// in the running user's folders or in the profile of the user it made them for.
#pragma once

#include <string>
#include <vector>

#include "app/setup_state.h"
#include "platform/platform.h"

namespace setup {

// Removes from the group folder `group` the shortcuts `groupItems` (names without ".LNK"; a name
// that is no plain name is passed over), read-only ones too, and then the folder itself when
// that has left it empty and it is no shell folder of any profile (IsRemovableGroupFolder).
// Whatever else is in the group stays: it is another program's, or the user's.
void RemoveGroupItems(Platform& platform, const std::string& group,
                      const std::vector<std::string>& groupItems);

// Nothing happens without a GroupName or when the user's start menu cannot be found. Otherwise:
// - the group's shortcuts `groupItems` (GroupItemsOf the log) go by RemoveGroupItems from the
//   group folder GroupName in the running user's programs folder (where the installer made
//   it), or with a TargetProfileDir from the programs folder found in that profile by the
//   installer's rule (sys/shortcut_folders.h), and the folder too when they were all it held;
//   a group name that is no plain name (IsPlainName), or that would lead out of that folder,
//   removes nothing;
// - the shortcut LinkName + ".LNK" goes from the start menu and from the desktop (with a
//   TargetProfileDir: those found in that profile), only when LinkName is a plain name;
// - the shell learns that that desktop (or, without the user's own desktop, that start menu)
//   changed.
// No deletion is checked.
void RemoveGroupAndShortcuts(Platform& platform, const SetupState& state,
                             const std::vector<std::string>& groupItems);

}  // namespace setup
