// setup-medium: the vendor's tool for distribution media. "check" reports what would go wrong
// with a medium before it ships; "build" makes one from an application folder.
//
//   setup-medium check DIR [--json]
//   setup-medium build SRC OUT [--setup-exe PATH] [--jobs N]
//
// Exit code 0 when done (warnings allowed), 1 when the medium has errors or a command failed,
// 2 for a wrong command line.
#include <iostream>
#include <string>
#include <vector>

#include "medium/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return setup::medium::RunSetupMedium(args, std::cout, std::cerr);
}
