// Where the program group and the desktop and start-menu shortcuts go: the running user's own
// folders as the shell reports them, or the same folders inside another user's profile.
//
// Inside another profile the folders are named as the running Windows names them. The running
// user's own folders, taken relative to the running user's profile folder, give the names
// ("Startmenü\Programme" on a German XP, "Start Menu\Programs" on an English one,
// "AppData\Roaming\Microsoft\Windows\Start Menu\Programs" from Vista on); a folder that lies
// outside the own profile (redirected) or that the other profile lacks falls back to the layout
// of that Windows version, and to the German names of a German XP last. The profile of all
// users gets the system's common folders.
#pragma once

#include <string>

#include "platform/platform.h"

namespace setup {

// The three folders, each without a trailing backslash. A folder the running user's shell does
// not report is empty.
struct ShortcutFolders {
  std::string programs;   // holds the program group
  std::string startMenu;  // holds the start-menu shortcut
  std::string desktop;    // holds the desktop shortcut
};

// The running user's own folders (programs, start menu, desktop), as the shell reports them.
ShortcutFolders OwnShortcutFolders(Shell& shell);

// The folders inside the profile folder `profileDir` (a full path): for the profile of all
// users ("All Users", or the one whose "Desktop" is the common desktop, as "Public" from Vista
// on) the common folders; otherwise, each folder by the first of these that exists in the
// profile: the running user's folder relative to the running user's profile, the layout of the
// running Windows version, and finally the German names "Startmenü\Programme", "Startmenü" and
// "Desktop", taken whether they exist or not.
ShortcutFolders ShortcutFoldersInProfile(Platform& platform, const std::string& profileDir);

// The folders where shortcuts for the profile `profileDir` go, as the installer chose them and the
// uninstaller finds them again: the running user's own without a profile, else those in it.
ShortcutFolders ShortcutFoldersFor(Platform& platform, const std::string& profileDir);

// True for the profile whose folders every user sees: "All Users", or the one whose "Desktop" is
// the common desktop ("Public" from Vista on).
bool IsAllUsersProfile(Platform& platform, const std::string& profileDir);

// The shortcut file `name` + ".LNK" in `folder`.
std::string LinkFilePath(const std::string& folder, const std::string& name);

}  // namespace setup
