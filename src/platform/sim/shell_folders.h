// Where the simulated Windows keeps each user's desktop and start menu. A machine description
// may name every folder (a machine laid out as Windows 7 or an English XP, or one folder
// redirected elsewhere); a folder it does not name lies where a German Windows XP puts it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"
#include "platform/sim/machine_description.h"

namespace setup::sim {

// The folder layouts of the Windows versions a new machine can have.
enum class ProfileLayout {
  kGermanXp,   // "C:\Dokumente und Einstellungen\<user>\Startmenü\Programme"
  kEnglishXp,  // "C:\Documents and Settings\<user>\Start Menu\Programs"
  kVista,  // "C:\Users\<user>\AppData\Roaming\Microsoft\Windows\Start Menu\Programs" (Vista to 11)
};

// Every folder the shell reports, in the order in which a new machine makes them.
const std::vector<SpecialFolder>& ShellFolderList();
// The name of `folder` in machine.ini ("Programs", "CommonDesktop", ...).
std::string_view ShellFolderKey(SpecialFolder folder);
// The folder whose machine.ini name is `key` (any letter case); false for an unknown name.
bool ShellFolderFromKey(std::string_view key, SpecialFolder& folder);

// Names every shell folder of the description's user and of all users as `layout` has them; from
// Vista on, the temporary directory lies in the user's profile too.
void ApplyProfileLayout(MachineDescription& description, ProfileLayout layout);

// Names the user's own folders (profile, desktop, start menu, programs, local application data)
// inside `profile` as `layout` lays them out there, and the folders of all users as `layout` has
// them: the account of the system itself, LocalSystem, has its profile in the Windows directory
// ("C:\WINDOWS\system32\config\systemprofile"), outside the profiles folder.
void PlaceUserFolders(MachineDescription& description, ProfileLayout layout,
                      const std::string& profile);

// One value of the registry's "Shell Folders" under HKEY_CURRENT_USER (common: under
// HKEY_LOCAL_MACHINE), with the path (UTF-8) where the machine's layout puts that folder.
struct RegisteredShellFolder {
  bool common = false;
  std::string name;  // "Personal", "My Pictures", "Common Documents", ...
  std::string path;
};
// The user's and all users' folders beyond the desktop and the start menu (documents, pictures,
// music, videos, downloads, favorites, application data) as the machine's Windows lays them out
// and records them in the registry: a German or English XP, or Vista and later, told by where
// the description puts the start menu. Empty on the Windows 95 family.
std::vector<RegisteredShellFolder> RegisteredShellFolders(const MachineDescription& description);

// The path of `folder` on the machine (UTF-8, as Windows holds it), whether it exists or not: the
// one the description names, else the German XP one (on the Windows 95 family below the Windows
// directory, and no profile or common folders there). Empty when the machine has no such folder.
std::string ShellFolderPath(const MachineDescription& description, SpecialFolder folder);

}  // namespace setup::sim
