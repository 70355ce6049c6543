/*
 * Fills the run state's starting values from where the running program lies.
 */
#include "app/process_start.h"

#include "sys/paths.h"

namespace setup {

void InitialiseProcessStart(System& system, SetupState& state) {
  state.InstallErrors = false;
  state.SourceDir = AddBackslash(ExtractFilePath(system.ProgramPath()));
}

}  // namespace setup
