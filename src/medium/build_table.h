// The table that ends a build: every file of the medium with its size before and after, the
// ratio and the time it took, and a line of totals.
#pragma once

#include <iosfwd>

#include "medium/medium_build.h"

namespace setup::medium {

void WriteBuildTable(std::ostream& out, const BuildResult& result);

}  // namespace setup::medium
