// Which directory the uninstaller may offer for deletion as a whole. The program directory comes
// from a log that anyone can edit and that a damaged medium can spoil, so every folder that
// belongs to the system, to the user or to other programs is refused here, whatever the log says.
#pragma once

#include <string>
#include <vector>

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

// The shell folders of every profile and of all users, normalised and in their long form: the
// running user's special folders, the registry's "Shell Folders" and "User Shell Folders" of
// the running user and of all users (Documents, Pictures, Music, Videos, Downloads, Favorites,
// AppData, the start menu, ... as the system names them), and each of the user's folders that
// lies in his profile at the same place in every other profile of the profiles root.
std::vector<std::string> ShellFoldersOfEveryProfile(Platform& platform);

// False for a directory that must never be deleted as a whole. Refused, after `dir` has been
// normalised (short names read as their long ones, letter case ignored): an empty or relative
// path; every network and device path ("\\server\share\...", "\\host\C$\...", "\\?\...",
// "\\.\..."); a drive root; the Windows directory and everything in or below it; the profiles
// root, each profile folder in it, the program-files and common-files roots, the temporary
// directory and every shell folder of every profile (ShellFoldersOfEveryProfile), and every
// folder one of them lies in.
bool IsRemovableProgramDir(Platform& platform, const std::string& dir);

// False for a folder above the program directory that the installation created and that may
// therefore go when it is empty: refused as by IsRemovableProgramDir, except that a
// program-files root by its usual name ("Programme") or that the registry names may go.
bool IsRemovableCreatedFolder(Platform& platform, const std::string& dir);

// False for a program group folder that must stay even when it is empty: one that is, or holds,
// a shell folder of any profile or of all users ("Autostart", "Startup", or whatever folder
// the shell registers), and any path that is not full on a drive.
bool IsRemovableGroupFolder(Platform& platform, const std::string& dir);

}  // namespace setup
