/*
 * Runs Setup on the given platform with a new SetupWindows object for each call.
 */
#include "main/program/setup_program.h"

#include "app/setup_run.h"
#include "main/program/setup_windows.h"

namespace setup {

int RunSetupProgram(Platform& platform) {
  SetupWindows windows;
  return RunSetup(platform, windows);
}

}  // namespace setup
