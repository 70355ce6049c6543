// The two decisions of the start: installer or uninstaller, and unattended or not.
#pragma once

#include <string>
#include <vector>

namespace setup {

// True when the file name of `programPath` is SETUP.EXE without regard to the case of the ASCII
// letters: the installer. Any other name makes the program the uninstaller.
bool IsInstallerProgram(const std::string& programPath);

// True when the first argument, lower-cased as the system's locale does, is "/s", or when Shift
// and Ctrl are both held. Later arguments are not looked at.
bool IsUnattendedStart(const std::vector<std::string>& arguments, bool shiftDown, bool ctrlDown);

}  // namespace setup
