#include "shell/profile_users.h"

#include <algorithm>

#include "sys/cp1252.h"
#include "sys/find_files.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/profiles_directory.h"
#include "sys/text_case.h"

namespace setup {

namespace {

bool HoldsNoCase(const std::vector<std::string>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& e) { return SameTextNoCase(e, name); });
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void ScanProfileDirectories(FileSystem& files, const std::string& mask,
                            std::vector<std::string>& list) {
  const std::string folder = ExtractFilePath(mask);
  for (const DirEntry& entry : FindWithAttributes(files, mask, attr::kDirectory)) {
    const std::string& name = entry.name;
    if (name.empty() || name[0] == '.') continue;
    // A folder without a desktop is no user's profile ("Default User" may lack it, service
    // accounts do, and so does a plain file).
    if (!files.DirectoryExists(folder + name + "\\Desktop")) continue;
    if (!HoldsNoCase(list, name)) list.push_back(name);
  }

  // Dropping a name without a dot never changes whether another name has a suffixed partner
  // (a suffixed name has a dot, so it is never dropped here), so one pass gives what repeated
  // passes until nothing changes would give. The prefix compares in exact letter case.
  std::vector<std::string> kept;
  for (const std::string& e : list) {
    const bool superseded = e.find('.') == std::string::npos &&
                            std::any_of(list.begin(), list.end(), [&](const std::string& other) {
                              return StartsWith(other, e + ".");
                            });
    if (!superseded) kept.push_back(e);
  }
  list = std::move(kept);
}

void GetProfileUsers(Platform& platform, std::vector<std::string>& list) {
  ScanProfileDirectories(platform.files, AddBackslash(GetProfilesDirectory(platform)) + "*.*",
                         list);
  const std::string me = GetCurrentUserName(platform.system);
  const std::string host = GetLocalComputerName(platform.system);
  const std::string ownSuffixed = me + "." + host;
  const bool hasSuffixed = std::any_of(list.begin(), list.end(), [&](const std::string& e) {
    return e.find(ownSuffixed) != std::string::npos;
  });
  // A user who has not logged on yet has no profile folder; Windows makes one under the user's
  // name at the first logon, so that is where the group is to go.
  if (!HoldsNoCase(list, me) && !hasSuffixed) list.push_back(me);
}

int PreselectedUser(const std::vector<std::string>& list, const std::string& userName) {
  // The own folder first: a mere substring would take "Benutzer1" for the user "Ben" when both
  // are listed, and an unattended run would then put the shortcuts into somebody else's profile.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& e = list[i];
    if (SameTextNoCase(e, userName) || (e.size() > userName.size() && e[userName.size()] == '.' &&
                                        SameTextNoCase(e.substr(0, userName.size()), userName))) {
      return static_cast<int>(i);
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].find(userName) != std::string::npos) return static_cast<int>(i);
  }
  return 0;
}

std::string UserDisplayText(const std::string& entry) {
  std::string text = entry;
  if (text.find("All Users") != std::string::npos) text = "Alle Anwender";
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) text.erase(dot);
  return text;
}

}  // namespace setup
