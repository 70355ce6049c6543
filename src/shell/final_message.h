// The two messages that end an installation.
#pragma once

#include <string>

namespace setup {

// After copy failures: the installation into `pathText` is to be repeated.
std::string InstallErrorsText(const std::string& pathText);

// After a clean installation into `pathText`: the question whether to start the program, with
// the hint about other users' rights before it when `rightsParagraph` is set (an administrator
// on a system with user accounts).
std::string InstallSuccessText(const std::string& pathText, bool rightsParagraph);

}  // namespace setup
