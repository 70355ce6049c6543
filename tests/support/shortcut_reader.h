// Reads a shortcut file back with lnkinfo (liblnk-utils), an ordinary shortcut tool that knows
// nothing of this program, so a test sees what other software would see in the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace setup::test {

// The properties lnkinfo reports, converted to CP1252; empty where it reports none.
struct ShortcutInfo {
  std::string localPath;
  std::string description;
  std::string workingDirectory;
  int showCommand = -1;  // from the file's header (lnkinfo of Debian 12 does not show it)
};

// Everything a host command prints on its standard output; empty when it cannot be started.
std::string CommandOutput(const std::string& command);

// True when lnkinfo can be run.
bool LnkinfoInstalled();

// The shortcut `hostFile` as lnkinfo reads it; nothing when the file cannot be read at all.
std::optional<ShortcutInfo> ReadShortcut(const std::filesystem::path& hostFile);

}  // namespace setup::test
