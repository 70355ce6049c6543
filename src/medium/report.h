// The findings of a check as people and programs read them: compiler-style lines that editors
// and CI logs link to their place ("DIR/Setup.lst:12: error: ..."), closed by a summary line,
// or one JSON document.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "medium/finding.h"

namespace setup::medium {

// One line per finding, "<dir>/<file>:<line>: error: <message>" (no ":<line>" for a finding
// about a whole file), then "<dir>: N errors, M warnings".
void WriteFindingsText(std::ostream& out, const std::string& dir,
                       const std::vector<Finding>& findings);

// {"medium": dir, "errors": N, "warnings": M, "findings": [{"file", "line", "severity",
// "message"}, ...]}; "line" is null for a finding about a whole file.
void WriteFindingsJson(std::ostream& out, const std::string& dir,
                       const std::vector<Finding>& findings);

}  // namespace setup::medium
