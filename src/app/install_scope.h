// For whom an installation is: for the running user alone, or with the program group and the
// shortcuts for every user; and, accordingly, where its uninstall entry lies and how the
// installation log records that for the uninstaller.
#pragma once

#include <string>

#include "app/setup_state.h"
#include "platform/platform.h"
#include "sys/deployment.h"

namespace setup {

// Decides `AllUsers` and `PerUser` of `state` at the start of an installation and notes the
// decision:
// - a user without administrator rights on a system with user accounts installs for himself
//   (PerUser): he may change neither the common folders nor HKEY_LOCAL_MACHINE;
// - otherwise the group and the shortcuts are for all users (AllUsers) when the program runs as
//   the system's own account, whose profile nobody sees, or when /ALLUSERS asks for it.
// False, with the run failed, when /ALLUSERS is asked of a user without administrator rights: he
// cannot give every user a shortcut, and an administrator who asked for it must not find the
// program installed for one user only.
bool DecideInstallScope(Platform& platform, Deployment& deployment, SetupState& state);

// The root of the uninstall entry: HKEY_CURRENT_USER for an installation of one user (where
// Windows lists such programs), else HKEY_LOCAL_MACHINE.
RegistryRoot UninstallEntryRoot(bool perUser);
// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE", as the logs name the roots.
std::string RootName(RegistryRoot root);

// The installation log records the root of the entry in [Uninstall] Root when it is
// HKEY_CURRENT_USER; a log without it (every older one) means HKEY_LOCAL_MACHINE.
void RecordUninstallEntryRoot(FileSystem& files, const std::string& installLog, RegistryRoot root);
RegistryRoot RecordedUninstallEntryRoot(FileSystem& files, const std::string& installLog);

// The profile folder whose folders every user sees, as the shell names it: the folder that holds
// the common desktop ("C:\Dokumente und Einstellungen\All Users", "C:\Users\Public"); empty on a
// system without common folders.
std::string AllUsersProfileDir(Platform& platform);

}  // namespace setup
