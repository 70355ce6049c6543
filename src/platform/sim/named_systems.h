// The Windows versions a new simulated machine can have, by the short names that setup-sim's
// --os and setup-medium verify's --os take ("xp", "7", "11", ...), and the description of a new
// machine of one of them.
#pragma once

#include <optional>
#include <string>

#include "platform/sim/machine_description.h"
#include "platform/sim/shell_folders.h"

namespace setup::sim {

// A system by its short name, with the folder layout its profiles have.
struct NamedSystem {
  OsVersion version;
  ProfileLayout layout = ProfileLayout::kGermanXp;
};

// Nothing for a name that is no known system.
std::optional<NamedSystem> SystemNamed(const std::string& name);

// How a new machine differs from the default one.
struct MachineChoices {
  std::optional<std::string> userName;  // UTF-8; nothing keeps the default user, "" reports none
  bool administrator = true;
  bool shortNames = true;    // false: 8.3 names are turned off on the volume
  bool localSystem = false;  // the program runs as the system's account, LocalSystem
  bool windows64 = false;    // 64-bit Windows, seen as a 32-bit program sees it
};

// Whether `version` had a 64-bit edition for x86 processors (XP and later).
bool Has64BitEdition(const OsVersion& version);

// The description of a new machine running `system`: its profile folders laid out as that
// Windows lays them out, the profile folder of a user whose name Windows-1252 cannot write given
// a short name (unless 8.3 names are off), and for a standard user of the NT family the folders
// Windows keeps him from changing. `choices.windows64` needs a system with a 64-bit edition.
MachineDescription NewMachineDescription(const NamedSystem& system, const MachineChoices& choices);

}  // namespace setup::sim
