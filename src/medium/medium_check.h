// The check of a distribution medium: the folder that Setup.exe runs from, read as Setup reads
// it (the same INI reader, name mapping and expansion), with every mistake that would make an
// installation go wrong, or differ from what the vendor meant, reported at its line.
#pragma once

#include <filesystem>
#include <vector>

#include "medium/finding.h"

namespace setup::medium {

// Every problem of the medium in `dir`, sorted (SortFindings). Errors are mistakes that break
// an installation or lose files; warnings are things that work, but probably not as meant.
std::vector<Finding> CheckMedium(const std::filesystem::path& dir);

}  // namespace setup::medium
