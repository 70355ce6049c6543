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

// The description of a new machine running `system` for the user `userName` (UTF-8; nothing
// keeps the default user, an empty name is a system that reports none): its profile folders laid
// out as that Windows lays them out, and the profile folder of a user whose name Windows-1252
// cannot write given a short name unless `shortNames` is false (8.3 names turned off on the
// volume).
MachineDescription NewMachineDescription(const NamedSystem& system,
                                         const std::optional<std::string>& userName,
                                         bool administrator, bool shortNames = true);

}  // namespace setup::sim
