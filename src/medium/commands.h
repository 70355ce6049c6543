// The commands of setup-medium and their dispatch, apart from main() so that tests run them
// in-process. A command is one row of the table in commands.cpp: its name, its usage line and
// the function that runs it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace setup::medium {

// Exit codes of every command.
inline constexpr int kExitOk = 0;        // done; a check found no error (warnings allowed)
inline constexpr int kExitFindings = 1;  // the medium has errors, or the command failed
inline constexpr int kExitUsage = 2;     // the command line was wrong

// Runs `args` (without the program name): the command's output goes to `out`, messages and
// progress to `err`. Returns the exit code.
int RunSetupMedium(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace setup::medium
