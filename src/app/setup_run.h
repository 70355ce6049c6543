// The program from its start to its end, in the order of the process start: setup state, the
// application's title, the main window (whose creation may end the program), the start-up
// dialogs, then the message loop until the main window closes.
#pragma once

#include <string>

#include "app/mode_windows.h"
#include "platform/platform.h"

namespace setup {

// Runs the program; returns its exit code, which is 0 on every way out unless a deployment
// switch was given (then 0, 87, 1602, 1603 or 1618). Ending the program at once (ExitNow)
// leaves through the platform instead. A program that carries its medium inside
// (`packedMedium`) is the installer under any file name.
int RunSetup(Platform& platform, ModeWindows& modeWindows, bool packedMedium = false);

// Shows `message` (a damaged download) in a message box of the "Setup" caption and ends,
// installing nothing. Under the deployment switches the box goes through the log like every
// other (under /QUIET it only is logged) and the exit code is 1603; without them it is 0.
int ReportDamagedMedium(Platform& platform, const std::string& message);

}  // namespace setup
