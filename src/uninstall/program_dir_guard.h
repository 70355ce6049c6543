// Which directory the uninstaller may offer for deletion as a whole. The program directory comes
// from a log that anyone can edit and that a damaged medium can spoil, so every folder that
// belongs to the system, to the user or to other programs is refused here, whatever the log says.
#pragma once

#include <string>

#include "platform/platform.h"

namespace setup {

// `dir` made full (against the current directory) with "." and ".." resolved and without a
// trailing backslash, as the system itself resolves it ("c:\programme\demo\.." is
// "C:\programme"); a root keeps the form "C:". A path that is full already keeps its letter
// case ("c:\programme\demo\" gives "c:\programme\demo"). Empty when the system cannot make
// it full.
std::string NormalizedDir(FileSystem& files, const std::string& dir);

// True when `inner` is `outer` or lies somewhere below it; both normalised, letter case ignored.
bool IsSameOrBelow(const std::string& inner, const std::string& outer);

// False for a directory that must never be deleted as a whole. Refused, after `dir` has been
// normalised: an empty or relative path; every network and device path ("\\server\share\...",
// "\\host\C$\...", "\\?\...", "\\.\..."); a drive root; the Windows directory and everything in
// or below it; the profiles root, each profile folder in it, the program-files and common-files
// roots and the temporary directory, and every folder one of them lies in; the running user's
// desktop, start menu and programs folder and the folders they lie in.
bool IsRemovableProgramDir(Platform& platform, const std::string& dir);

}  // namespace setup
