// The notice the wizard shows at its creation to a user without administrator rights on a
// system with user accounts, when the proposed directory's parent cannot be written.
#pragma once

#include <string>

namespace setup {

// The notice, naming the program, the system and the proposed directory.
std::string AdminNoticeText(const std::string& programName, const std::string& osName,
                            const std::string& defaultPath);

// The directory the write probe tries for `defaultPath`: everything up to and including its
// last backslash ("C:\" for "C:\App"), empty when it has none.
std::string ParentForWriteProbe(const std::string& defaultPath);

}  // namespace setup
