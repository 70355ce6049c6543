// The program Setup as both entry points (Setup.exe and setup-sim) run it.
#pragma once

#include "platform/platform.h"

namespace setup {

// Runs the installer or the uninstaller, as the program's file name decides, on `platform`;
// returns the exit code (0 unless a deployment switch was given).
int RunSetupProgram(Platform& platform);

}  // namespace setup
