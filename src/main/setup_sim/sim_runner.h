// What setup-sim does with its options: create a machine, or run the program on one.
#pragma once

#include <iosfwd>

#include "main/setup_sim/sim_options.h"

namespace setup::sim {

// Exit codes of setup-sim besides the simulated program's own (which is 0 on every way out).
inline constexpr int kExitInternalError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStopped = 3;  // the script could not go on, or input ended

// Creates and/or runs as the options say; messages of setup-sim itself go to `err`.
int RunSim(const SimOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace setup::sim
