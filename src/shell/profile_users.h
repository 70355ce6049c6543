// The user profiles an administrator may put the program group into: the folders of the
// profiles directory that have a desktop, one entry per user.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/platform.h"

namespace setup {

// Appends to `list` the name of every folder matched by `mask` (profiles directory + "*.*")
// that has a subfolder "Desktop", in the order the system lists them. Hidden, system and volume
// entries, names beginning with "." and names the list already holds (in any letter case) are
// left out. Then a name without a dot is dropped when the list also holds it followed by a dot
// and a suffix (the second profile folder Windows makes for a user whose first one was in the
// way): only the suffixed folder is the one in use.
void ScanProfileDirectories(FileSystem& files, const std::string& mask,
                            std::vector<std::string>& list);

// Fills `list` from the profiles directory, and appends the running user's name when the list
// holds neither that name (in any letter case) nor a folder named user + "." + computer name.
void GetProfileUsers(Platform& platform, std::vector<std::string>& list);

// The entry to preselect for `userName`: the user's own profile folder (the name itself or the
// name followed by a dot and a suffix, in any letter case), else the first entry containing the
// name, else the first entry.
int PreselectedUser(const std::vector<std::string>& list, const std::string& userName);

// How an entry is shown: "All Users" as "Alle Anwender", and only the part before the first dot
// (a folder "Benutzer1.PC1" belongs to the user "Benutzer1").
std::string UserDisplayText(const std::string& entry);

}  // namespace setup
