// A file of the installation that a running program holds: it cannot be replaced now, but the
// system can put the new file in its place at its next start, before any program runs.
#pragma once

#include <functional>
#include <string>

#include "install/copy_page.h"

namespace setup {

// Makes the new file for `destination`, an existing file that could not be replaced (a running
// program holds it), complete beside it through `write(temporaryPath)`, and schedules its move
// over `destination` for the next restart. The run then needs that restart (3010), and a failed
// run that is undone removes the new file again. False, with `reason` set, when `destination`
// is no plain file that a restart could replace (missing, a folder, read-only), when the new
// file cannot be made, or when the system refuses to schedule the move (only an administrator
// may); nothing is left behind then.
bool ReplaceAtRestart(Installation& run, const std::string& destination,
                      const std::function<bool(const std::string&)>& write, std::string& reason);

}  // namespace setup
