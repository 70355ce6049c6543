// The shortcuts an installation made in its program group, as its log records them: the group
// may be a folder that other programs or the system share ("Zubehör", "Autostart"), so the
// uninstaller and a move of the installation take out only these and never the group whole.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace setup {

// The log's section of the group's shortcuts, by their names without ".LNK" ("Item1", ...).
inline constexpr const char* kGroupItemsSection = "GroupItems";

// Adds to the log `log` each of `names` that it does not record yet (letter case ignored),
// under the numbers after its highest: an installation over an earlier one in the same folder
// keeps the earlier run's shortcuts recorded, so one uninstallation removes them all. Throws
// SetupError as WriteIniValue when the log cannot be written.
void RecordGroupItems(FileSystem& files, const std::string& log,
                      const std::vector<std::string>& names);

// The shortcut names the log `log` records for the group. A log that records none (written
// before the installer recorded them, or by hand) gives the one shortcut known to be the
// installation's, the program's name `linkName` (its first group entry), when that is not
// empty: the group's other entries cannot be told from another program's.
std::vector<std::string> GroupItemsOf(FileSystem& files, const std::string& log,
                                      const std::string& linkName);

}  // namespace setup
