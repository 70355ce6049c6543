#include "uninstall/program_dir_guard.h"

#include <vector>

#include "sys/paths.h"
#include "sys/profiles_directory.h"
#include "sys/setup_error.h"
#include "sys/text_case.h"

namespace setup {

namespace {

std::string WithoutTrailingBackslashes(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

bool IsDriveFullPath(const std::string& path) {
  return path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// "C:" after the trailing backslashes are gone.
bool IsDriveRoot(const std::string& full) { return full.size() == 2 && full[1] == ':'; }

// The folder part of a normalised path ("C:\A\B" gives "C:\A", "C:\A" gives "C:").
std::string ParentOf(const std::string& full) {
  const std::size_t slash = full.rfind('\\');
  return slash == std::string::npos ? std::string() : full.substr(0, slash);
}

// Folders that hold the system's own program and data folders, by the names Windows gives
// them on German and English systems. They count on every drive: the registry that names them
// may be unreadable for the user, or name only one of several.
constexpr const char* kWellKnownRoots[] = {
    "Programme",
    "Program Files",
    "Program Files (x86)",
    "Dokumente und Einstellungen",
    "Documents and Settings",
    "Users",
    "ProgramData",
};
// Of those, the ones whose direct subfolders are user profiles.
constexpr const char* kWellKnownProfileRoots[] = {"Dokumente und Einstellungen",
                                                  "Documents and Settings", "Users"};

bool IsWellKnownRoot(const std::string& full, const char* const* names, std::size_t count) {
  if (full.size() < 4 || full[1] != ':' || full[2] != '\\') return false;
  const std::string_view name = std::string_view(full).substr(3);
  for (std::size_t i = 0; i < count; ++i) {
    if (SameTextNoCase(name, names[i])) return true;
  }
  return false;
}

// The program-files roots the system names in its registry (readable only with write rights,
// as the registry interface opens keys; the well-known names cover the rest).
std::vector<std::string> RegisteredProgramRoots(Registry& registry) {
  std::vector<std::string> roots;
  auto key = registry.OpenKey(RegistryRoot::kLocalMachine,
                              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", false);
  if (!key) return roots;
  for (const char* name : {"ProgramFilesDir", "ProgramFilesDir (x86)", "ProgramW6432Dir",
                           "CommonFilesDir", "CommonFilesDir (x86)", "CommonW6432Dir"}) {
    const std::optional<RegistryValue> value = key->ReadValue(name);
    if (value &&
        (value->type == RegistryType::kString || value->type == RegistryType::kExpandString)) {
      roots.push_back(value->text);
    }
  }
  return roots;
}

}  // namespace

bool IsSameOrBelow(const std::string& inner, const std::string& outer) {
  if (outer.empty() || inner.size() < outer.size()) return false;
  if (!SameTextNoCase(std::string_view(inner).substr(0, outer.size()), outer)) return false;
  return inner.size() == outer.size() || inner[outer.size()] == '\\';
}

std::string NormalizedDir(FileSystem& files, const std::string& dir) {
  if (dir.empty()) return {};
  const std::string full = WithoutTrailingBackslashes(files.FullPath(dir));
  // A path that was full already keeps its spelling, as the log or the user wrote it.
  std::string given = WithoutTrailingBackslashes(dir);
  return SameTextNoCase(full, given) ? given : full;
}

bool IsRemovableProgramDir(Platform& platform, const std::string& dir) {
  FileSystem& files = platform.files;
  // A relative path names whatever the current directory happens to be; a network or device
  // path may be another machine's disk or a raw volume.
  if (!IsDriveFullPath(dir)) return false;
  const std::string full = NormalizedDir(files, dir);
  if (!IsDriveFullPath(full + "\\") || IsDriveRoot(full)) return false;

  const std::string windows = NormalizedDir(files, files.WindowsDirectory());
  // Without a Windows directory nothing can be told apart from the system; better keep it all.
  if (windows.empty() || IsSameOrBelow(full, windows) || IsSameOrBelow(windows, full)) {
    return false;
  }

  const std::size_t roots = std::size(kWellKnownRoots);
  const std::size_t profileRoots = std::size(kWellKnownProfileRoots);
  if (IsWellKnownRoot(full, kWellKnownRoots, roots) ||
      IsWellKnownRoot(ParentOf(full), kWellKnownProfileRoots, profileRoots)) {
    return false;
  }

  // Folders that must survive, together with every folder they lie in.
  std::vector<std::string> kept = RegisteredProgramRoots(platform.registry);
  kept.push_back(files.TempDirectory());
  for (SpecialFolder f :
       {SpecialFolder::kDesktop, SpecialFolder::kStartMenu, SpecialFolder::kPrograms}) {
    kept.push_back(platform.shell.SpecialFolderPath(f));
  }
  std::string profiles;
  try {
    profiles = NormalizedDir(files, GetProfilesDirectory(platform));
  } catch (const SetupError&) {
    // A profile list with a value of the wrong type: the well-known names still hold.
  }
  if (!profiles.empty()) {
    kept.push_back(profiles);
    // A profile folder itself; folders inside a profile (an installation into the user's own
    // files) may go.
    if (SameTextNoCase(ParentOf(full), profiles)) return false;
  }
  for (const std::string& folder : kept) {
    const std::string normalized = NormalizedDir(files, folder);
    if (!normalized.empty() && IsSameOrBelow(normalized, full)) return false;
  }
  return true;
}

}  // namespace setup
