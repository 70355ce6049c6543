// The registry key under HKEY_LOCAL_MACHINE that registers an installation for removal: the
// installer writes it, the start-up reads the directory of an earlier installation from it,
// the uninstaller deletes it.
#pragma once

#include <string>

#include "platform/registry.h"

namespace setup {

// "Software\Microsoft\Windows\CurrentVersion\Uninstall\" + `startMenuFolder`, without a
// leading backslash (the registry interface takes paths relative to the root). An empty name
// gives the Uninstall key itself.
std::string UninstallKeyPath(const std::string& startMenuFolder);

// True when `startMenuFolder` names a key of its own below the Uninstall key. An empty name, or
// one of backslashes only (which the registry reads as the same key), names the Uninstall key
// itself, which holds every program's entry: the installer writes nothing there and the
// uninstaller deletes nothing there.
bool NamesOwnUninstallKey(const std::string& startMenuFolder);

// `path` in quotes, as the entry's command and icon values hold it: unquoted, a path with blanks
// ("C:\Program Files\Mein Demo\Uninstal.exe") lets Windows try "C:\Program.exe" and
// "C:\Program Files\Mein.exe" first.
std::string QuotedCommandPath(const std::string& path);

// The program of a command value: the quoted part when the value starts with a quote (anything
// after the closing quote is arguments), else the whole value, as older installations wrote it
// without quotes. An opening quote without its closing one gives the rest of the value.
std::string CommandProgramPath(const std::string& command);

// The folder of the installation that the uninstall entry `key` registers: the folder of its
// uninstaller, without a trailing backslash; empty when the entry names none.
std::string InstalledDirOf(RegistryKey& key);

}  // namespace setup
