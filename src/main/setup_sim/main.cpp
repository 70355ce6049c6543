// setup-sim: the program Setup on a simulated Windows machine (see docs/setup-sim.md).
#include <iostream>
#include <string>
#include <vector>

#include "main/setup_sim/sim_options.h"
#include "main/setup_sim/sim_runner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = setup::sim::ParseSimOptions(args, error);
  if (!options) {
    std::cerr << "setup-sim: " << error << "\n" << setup::sim::kSimUsage;
    return setup::sim::kExitUsage;
  }
  return setup::sim::RunSim(*options, std::cin, std::cout, std::cerr);
}
