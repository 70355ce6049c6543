// The welcome page names the program in place of a placeholder in its designed text.
#pragma once

#include <string>

namespace setup {

// `caption` with its first "<Prog>" replaced by `programName`; of the text after the
// placeholder at most 255 characters are kept. Later placeholders stay; a caption without one
// is returned as it is.
std::string WithProgramName(const std::string& caption, const std::string& programName);

}  // namespace setup
