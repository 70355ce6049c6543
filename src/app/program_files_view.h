// Where a program folder proposed below "the" program-files folder belongs when Setup, a 32-bit
// program, runs on 64-bit Windows.
#pragma once

#include <string>

#include "platform/registry.h"

namespace setup {

// `defaultPath` with its program-files root replaced by the program-files folder that this
// process sees, when the two differ: on 64-bit Windows a 32-bit program's folder is "Program
// Files (x86)" (ProgramFilesDir (x86), which its view of the registry also gives as
// ProgramFilesDir), not the folder of the 64-bit programs (ProgramW6432Dir, or the same name
// without " (x86)"), which the medium may name by its path or by one of its usual names
// ("C:\Programme", "C:\Program Files"). Everywhere else, and for a path below any other folder,
// `defaultPath` as it is.
std::string InProgramFilesOfThisView(Registry& registry, const std::string& defaultPath);

}  // namespace setup
