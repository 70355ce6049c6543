// The description of a simulated Windows machine: what `machine.ini` in a machine folder holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/system.h"

namespace setup::sim {

// Texts are CP1252, except the user's name and the paths that lie in the user's profile on
// today's systems (the temporary directory, the program's path, the shell folders): Windows holds
// those in Unicode, and a user named "Çağrı" has them outside Windows-1252. They are kept in
// UTF-8, and the machine hands them to the program as the Windows backend does (short_names.h).
struct MachineDescription {
  // The version record; platformId 0 stands for a system that gives none.
  OsVersion version{2, 5, 1, 2600, "Service Pack 2"};
  std::string userName = "Benutzer1";  // UTF-8; empty: the system reports no user name
  std::string computerName = "PC1";    // empty: the query fails
  bool administrator = true;           // the token holds the Administrators group
  bool localSystem = false;            // the program runs as the system's account, LocalSystem
  // 64-bit Windows: the program, a 32-bit one, sees it through WOW64 (wow64_view.h).
  bool windows64 = false;
  std::string windowsDir = "C:\\WINDOWS";
  std::string tempDir = "C:\\WINDOWS\\Temp";  // UTF-8
  std::string programPath = "D:\\Setup.exe";  // UTF-8
  // The code page in which the command interpreter reads batch files: 850 (German) or 437.
  int oemCodePage = 850;
  // The program's arguments; the file holds them as the command line Windows hands over
  // (command_line.h), so a quoted argument with blanks stays one argument.
  std::vector<std::string> arguments;
  bool shiftHeld = false;
  bool controlHeld = false;
  std::uint32_t startTick = 1000000;
  // Drive letter (upper case) to host folder; drives without an entry live in drive_<x>/.
  std::map<char, std::filesystem::path> drives;
  // Folders below which a user without administrator rights on an NT-family system may neither
  // create, change nor delete anything (as C:\Programme on a real machine).
  std::vector<std::string> protectedDirs;
  // Files that another running program holds open: they cannot be replaced or deleted (the
  // system's sharing violation, error 32) for as long as this description names them.
  std::vector<std::string> filesInUse;
  // The user's and all users' shell folders where they differ from a German Windows XP (see
  // shell_folders.h); a folder not named here lies where that Windows puts it. UTF-8.
  std::map<SpecialFolder, std::string> shellFolders;
  // The short names of the entries whose names CP1252 cannot write, by their Windows path
  // (UTF-8); such an entry that is not listed has no short name (see short_names.h).
  std::map<std::string, std::string> shortNames;
  // Screen of the simulated display, for the window code.
  int screenWidth = 1024;
  int screenHeight = 768;
  int workAreaBottom = 740;
  int colourDepth = 32;
};

// Reads `file` (UTF-8 text); a missing key keeps the default above. Throws std::runtime_error
// naming the file and line for a malformed line or number.
MachineDescription LoadMachineDescription(const std::filesystem::path& file);
// Writes every field, so the file documents itself.
void SaveMachineDescription(const MachineDescription& description,
                            const std::filesystem::path& file);

}  // namespace setup::sim
