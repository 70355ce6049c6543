// The deployment switches on the command line: /QUIET, /LOG=PATH, /DIR=PATH (installer) and
// /PURGE (uninstaller), anywhere on the line and in any letter case.
#pragma once

#include <string>
#include <vector>

#include "sys/deployment.h"

namespace setup {

struct DeploymentSwitches {
  DeploymentOptions options;
  // Set when a deployment switch was given and something on the line is not understood: an
  // unknown switch, a switch given twice, or a malformed value. The run then ends with 87.
  std::string error;
  // True when any deployment switch was named, well formed or not.
  bool named = false;
};

// Reads `arguments` (after the program name). Without any deployment switch the line is left
// to the specified reading ("/s" as first argument), and nothing is an error.
DeploymentSwitches ParseDeploymentSwitches(const std::vector<std::string>& arguments,
                                           bool installer);

}  // namespace setup
