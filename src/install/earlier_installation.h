// An earlier installation of the same program (the same uninstall entry) when the new one goes
// into another folder: it is taken away first, as its uninstaller would take it away, so that
// nothing of it is left behind without an uninstaller that knows it.
#pragma once

#include <string>
#include <vector>

#include "install/copy_page.h"

namespace setup {

// The folder of the installation that the uninstall entry of `startMenuFolder` names (the
// folder of its uninstaller, without a trailing backslash); empty when there is none. A user who
// installs for himself looks in his own list.
std::string EarlierInstallationDir(Registry& registry, const std::string& startMenuFolder,
                                   bool perUser);

// True when `a` and `b` name the same folder (full paths compared without regard to case).
bool SameFolder(FileSystem& files, const std::string& a, const std::string& b);

// Removes the files that the log in `earlierDir` names: a file in the Windows directory only
// when no other installation counts it any more (shared_files.h), each one kept aside first so
// that a failed unattended run puts it back; its program group and its start-menu and desktop
// shortcuts, where its log says it made them; then that log, and the folders that installation
// created once they are empty. The paths of the files that could not be removed (a running
// program holds them): the new log names them, so that its uninstallation removes them.
// Nothing is done when `earlierDir` holds no log.
std::vector<std::string> RemoveEarlierInstallation(Installation& run,
                                                   const std::string& earlierDir);

}  // namespace setup
