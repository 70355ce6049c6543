/*
 * Finds the profiles root from the registry's profile list. The key is chosen by whether the
 * system counts as the NT family. %SystemDrive% is filled in from the Windows directory, and a
 * hard-coded folder is returned when nothing usable is found.
 */
#include "sys/profiles_directory.h"

#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/registry_text.h"

namespace setup {

namespace {
bool IsBlank(const std::string& s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}
}  // namespace

std::string GetProfilesDirectory(Platform& platform) {
  const bool nt = GetOSName(platform.system) == kOsWindowsXp || IsWindowsNT(platform.system);
  const std::string keyPath = nt ? "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList"
                                 : "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ProfileList";
  std::string r;
  // Opened for writing on purpose: a user who may not write there gets the fallback.
  if (auto key = platform.registry.OpenKey(RegistryRoot::kLocalMachine, keyPath, false)) {
    r = ReadRegistryText(*key, "ProfilesDirectory");
    // The first two characters of the Windows directory are the drive: "C:\WINDOWS" gives "C:".
    r = ReplaceAll(r, "%SystemDrive%", GetWindowsDir(platform.files).substr(0, 2));
  }
  // Empty text, or text made only of blanks and control characters, counts as blank, including
  // when the key could not be opened.
  if (IsBlank(r)) return "C:\\Dokumente und Einstellungen";
  return r;
}

}  // namespace setup
