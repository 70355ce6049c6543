// The deployment switches on the command line: /QUIET, /PASSIVE and /LOG=PATH (both), /DIR=PATH
// and /ALLUSERS (installer) and /PURGE (uninstaller), anywhere on the line and in any letter
// case.
#pragma once

#include <string>
#include <vector>

#include "sys/deployment.h"

namespace setup {

struct DeploymentSwitches {
  DeploymentOptions options;
  // Set when something on the line is not understood: a switch that this program does not know
  // (anything starting with "/", whatever else is on the line, so a misspelt "/QUIETT" never
  // opens a wizard that a deployment tool would wait for), a switch given twice, a malformed
  // value, or, once a deployment switch is there, any other word. The run then ends with 87.
  // `error` is the log's line, `message` the German text of the box of an interactive run.
  std::string error;
  std::string message;
  // True when any deployment switch was named, well formed or not.
  bool named = false;
};

// Reads `arguments` (after the program name). Without any deployment switch the line is left
// to the specified reading ("/s" as first argument); only an unknown switch is then an error.
DeploymentSwitches ParseDeploymentSwitches(const std::vector<std::string>& arguments,
                                           bool installer);

}  // namespace setup
