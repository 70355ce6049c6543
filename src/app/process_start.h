// What happens once when the process starts, before any window exists.
#pragma once

#include "app/setup_state.h"
#include "platform/system.h"

namespace setup {

// Clears InstallErrors and sets SourceDir to the running program's directory with exactly one
// trailing backslash (C:\CD\ for C:\CD\Setup.exe, C:\ for C:\Setup.exe).
void InitialiseProcessStart(System& system, SetupState& state);

}  // namespace setup
