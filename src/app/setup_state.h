// The values that every window and step of the installer and the uninstaller share. One
// instance lives for the whole process; the start-up code owns it and hands it on.
#pragma once

#include <string>

namespace setup {

struct SetupState {
  bool SilentMode = false;       // unattended installation
  bool TrueColour = false;       // the screen has more than 8 bits per pixel
  std::string SourceDir;         // the running program's directory, with trailing backslash
  std::string ProgramName;       // display name of the application being installed
  std::string LinkName;          // name of the desktop and start-menu shortcuts (no ".LNK")
  std::string DefaultPath;       // proposed target directory
  std::string StartMenuFolder;   // name of the uninstall registry key
  std::string GroupName;         // program group in the start menu
  std::string Version;           // the program's version for the software list; may be empty
  std::string Publisher;         // who publishes the program, for the software list; may be empty
  std::string TargetDir;         // chosen installation directory, as entered
  std::string MainProgramPath;   // full path of the installed main program
  std::string TargetProfileDir;  // profile that gets the shortcuts; empty: the current user
  bool InstallErrors = false;    // at least one file failed to copy
  // The medium is packed into the program itself. A download may be renamed ("Setup (1).exe"),
  // and a program with a medium inside is never the uninstaller, so it is the installer under
  // any name.
  bool PackedMedium = false;
  // The group and the shortcuts go to every user's common folders (run as the system's account,
  // or /ALLUSERS), not into one user's profile.
  bool AllUsers = false;
  // A user without administrator rights installs for himself alone: into his own folder for
  // programs, with the uninstall entry under HKEY_CURRENT_USER.
  bool PerUser = false;
};

}  // namespace setup
