// Removing the program's entry from the list of installed programs.
#pragma once

#include <string>

#include "platform/registry.h"

namespace setup {

// Deletes `root` "Software\Microsoft\Windows\CurrentVersion\Uninstall\" +
// `startMenuFolder` with everything below it; the result is not looked at. A name that is empty
// or nothing but backslashes would name the key that holds every program's entry, so nothing
// is deleted then. Returns whether a key was deleted.
// `root` is where the installation wrote it: HKEY_CURRENT_USER for one user's installation.
bool RemoveUninstallEntry(Registry& registry, const std::string& startMenuFolder,
                          RegistryRoot root = RegistryRoot::kLocalMachine);

}  // namespace setup
