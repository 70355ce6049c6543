// "setup-medium build SRC OUT [--setup-exe PATH] [--jobs N]": builds the medium, prints the
// table of its files, then checks it and fails on errors.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace setup::medium {

int BuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace setup::medium
