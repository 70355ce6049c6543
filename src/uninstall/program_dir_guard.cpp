#include "uninstall/program_dir_guard.h"

#include <vector>

#include "sys/find_files.h"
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

// The shell folders as the registry names them for the running user ("Shell Folders", and the
// "User Shell Folders" that a redirection changes) and for all users; the names are those of
// Windows 95 to 11. A value is read by its name: the registry interface lists no values.
constexpr const char* kUserShellFolderNames[] = {
    "Desktop",
    "Personal",
    "My Pictures",
    "My Music",
    "My Video",
    "Favorites",
    "AppData",
    "Local AppData",
    "Start Menu",
    "Programs",
    "Startup",
    "Templates",
    "SendTo",
    "Recent",
    "NetHood",
    "PrintHood",
    "Cookies",
    "History",
    "Cache",
    "Administrative Tools",
    "CD Burning",
    "{374DE290-123F-4565-9164-39C4925E467B}",  // Downloads
    "{4C5C32FF-BB9D-43b0-B5B4-2D72E54EAAA4}",  // Saved Games
    "{BFB9D5E0-C6A9-404C-B2B2-AE6DB6AF4968}",  // Links
    "{56784854-C6CB-462B-8169-88E350ACB882}",  // Contacts
    "{7D1D3A04-DEBB-4115-95CF-2F29DA2920DA}",  // Searches
    "{A520A1A4-1780-4FF6-BD18-167343C5AF16}",  // AppData\LocalLow
};
constexpr const char* kCommonShellFolderNames[] = {
    "Common Desktop",
    "Common Documents",
    "Common AppData",
    "Common Start Menu",
    "Common Programs",
    "Common Startup",
    "Common Templates",
    "Common Favorites",
    "CommonPictures",
    "CommonMusic",
    "CommonVideo",
    "Common Administrative Tools",
    "{3D644C9B-1FB8-4f30-9B45-F670235F79C0}",  // Public Downloads
};
constexpr const char* kExplorerKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";

// `text` with the variables a shell folder's value uses replaced; nothing when it names one
// that is not known here (such a value is left out rather than guessed).
std::optional<std::string> ExpandFolderValue(
    const std::string& text, const std::vector<std::pair<std::string, std::string>>& variables) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '%') {
      out += text[i++];
      continue;
    }
    const std::size_t end = text.find('%', i + 1);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view name = std::string_view(text).substr(i + 1, end - i - 1);
    bool found = false;
    for (const auto& [variable, value] : variables) {
      if (SameTextNoCase(name, variable) && !value.empty()) {
        out += value;
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
    i = end + 1;
  }
  return out;
}

// The values of `names` under the explorer's "Shell Folders" and "User Shell Folders" of `root`.
void AddRegisteredShellFolders(Registry& registry, RegistryRoot root,
                               const std::vector<std::pair<std::string, std::string>>& variables,
                               const char* const* names, std::size_t count,
                               std::vector<std::string>& folders) {
  for (const char* keyName : {"Shell Folders", "User Shell Folders"}) {
    auto key = registry.OpenKey(root, std::string(kExplorerKey) + keyName, false);
    if (!key) continue;
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<RegistryValue> value = key->ReadValue(names[i]);
      if (!value ||
          (value->type != RegistryType::kString && value->type != RegistryType::kExpandString)) {
        continue;
      }
      if (auto expanded = ExpandFolderValue(value->text, variables)) {
        folders.push_back(std::move(*expanded));
      }
    }
  }
}

// `full` with each short (8.3) component replaced by the long name the system lists for it, so
// that "C:\DOKUME~1\BENUTZ~1" and "C:\Dokumente und Einstellungen\Benutzer1" compare equal.
std::string LongForm(FileSystem& files, const std::string& full) {
  if (full.find('~') == std::string::npos || full.size() < 3) return full;
  std::string out = full.substr(0, 2);
  std::size_t start = 3;
  while (start <= full.size()) {
    std::size_t end = full.find('\\', start);
    if (end == std::string::npos) end = full.size();
    std::string part = full.substr(start, end - start);
    if (part.find('~') != std::string::npos && part.find_first_of("*?") == std::string::npos) {
      const std::vector<DirEntry> found = files.FindEntries(out + "\\" + part);
      if (found.size() == 1 && !found[0].name.empty()) part = found[0].name;
    }
    out += "\\" + part;
    start = end + 1;
  }
  return out;
}

// The profile folders in the profiles root.
std::vector<std::string> ProfileFolders(FileSystem& files, const std::string& profiles) {
  std::vector<std::string> folders;
  for (const DirEntry& e :
       FindWithAttributes(files, AddBackslash(profiles) + "*.*", attr::kDirectory)) {
    if ((e.attributes & attr::kDirectory) && e.name != "." && e.name != "..") {
      folders.push_back(AddBackslash(profiles) + e.name);
    }
  }
  return folders;
}

}  // namespace

std::vector<std::string> ShellFoldersOfEveryProfile(Platform& platform) {
  FileSystem& files = platform.files;
  Shell& shell = platform.shell;
  std::vector<std::string> folders;
  for (SpecialFolder f :
       {SpecialFolder::kDesktop, SpecialFolder::kStartMenu, SpecialFolder::kPrograms,
        SpecialFolder::kCommonDesktop, SpecialFolder::kCommonStartMenu,
        SpecialFolder::kCommonPrograms, SpecialFolder::kProfile}) {
    folders.push_back(shell.SpecialFolderPath(f));
  }
  const std::string profile =
      NormalizedDir(files, shell.SpecialFolderPath(SpecialFolder::kProfile));
  const std::string windows = NormalizedDir(files, files.WindowsDirectory());
  const std::string drive = windows.size() >= 2 ? windows.substr(0, 2) : std::string("C:");
  std::vector<std::pair<std::string, std::string>> variables = {{"USERPROFILE", profile},
                                                                {"SystemDrive", drive},
                                                                {"SystemRoot", windows},
                                                                {"windir", windows}};
  // The expanded values of "Shell Folders" give %APPDATA% and %LOCALAPPDATA%, in which the
  // "User Shell Folders" of Vista and later name the start menu and others.
  if (auto key = platform.registry.OpenKey(RegistryRoot::kCurrentUser,
                                           std::string(kExplorerKey) + "Shell Folders", false)) {
    for (const auto& [value, variable] :
         {std::pair{"AppData", "APPDATA"}, std::pair{"Local AppData", "LOCALAPPDATA"}}) {
      if (auto v = key->ReadValue(value)) variables.emplace_back(variable, v->text);
    }
  }
  AddRegisteredShellFolders(platform.registry, RegistryRoot::kCurrentUser, variables,
                            kUserShellFolderNames, std::size(kUserShellFolderNames), folders);
  // All users' folders: %PUBLIC% is the folder the common desktop lies in. A value with a
  // variable not known here is left out.
  const std::string commonDesktop =
      NormalizedDir(files, shell.SpecialFolderPath(SpecialFolder::kCommonDesktop));
  if (!commonDesktop.empty()) variables.emplace_back("PUBLIC", ParentOf(commonDesktop));
  AddRegisteredShellFolders(platform.registry, RegistryRoot::kLocalMachine, variables,
                            kCommonShellFolderNames, std::size(kCommonShellFolderNames), folders);

  // Every profile has its folders where the running user has them in his: the registry of
  // another user is not loaded, but Windows lays out every profile of a system alike.
  std::string profiles;
  try {
    profiles = NormalizedDir(files, GetProfilesDirectory(platform));
  } catch (const SetupError&) {
    // A profile list with a value of the wrong type: the user's own folders still count.
  }
  const std::string ownProfile = LongForm(files, profile);
  std::vector<std::string> others;
  if (!profiles.empty() && !ownProfile.empty()) {
    for (const std::string& other : ProfileFolders(files, profiles)) {
      others.push_back(LongForm(files, NormalizedDir(files, other)));
    }
  }
  std::vector<std::string> all;
  for (const std::string& folder : folders) {
    const std::string full = LongForm(files, NormalizedDir(files, folder));
    if (full.empty()) continue;
    all.push_back(full);
    if (ownProfile.empty() || !IsSameOrBelow(full, ownProfile)) continue;
    const std::string inside = full.substr(ownProfile.size());  // "" or "\Eigene Dateien..."
    for (const std::string& other : others) all.push_back(other + inside);
  }
  return all;
}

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

namespace {

// The checks both kinds of removal share: false for a path that is not full on a drive, a
// drive root, the Windows directory, anything in it or above it, and every folder that the
// system's own folders lie in or are (the temporary directory, the profiles root and each
// profile, every shell folder of every profile and of all users, and `more`). `full` is the
// normalised path in its long form.
bool ClearOfSystemFolders(Platform& platform, const std::string& dir, std::string& full,
                          std::vector<std::string> more) {
  FileSystem& files = platform.files;
  // A relative path names whatever the current directory happens to be; a network or device
  // path may be another machine's disk or a raw volume.
  if (!IsDriveFullPath(dir)) return false;
  full = LongForm(files, NormalizedDir(files, dir));
  if (!IsDriveFullPath(full + "\\") || IsDriveRoot(full)) return false;

  const std::string windows = LongForm(files, NormalizedDir(files, files.WindowsDirectory()));
  // Without a Windows directory nothing can be told apart from the system; better keep it all.
  if (windows.empty() || IsSameOrBelow(full, windows) || IsSameOrBelow(windows, full)) {
    return false;
  }

  // Folders that must survive, together with every folder they lie in.
  std::vector<std::string> kept = std::move(more);
  kept.push_back(files.TempDirectory());
  for (std::string& folder : ShellFoldersOfEveryProfile(platform)) kept.push_back(folder);
  std::string profiles;
  try {
    profiles = LongForm(files, NormalizedDir(files, GetProfilesDirectory(platform)));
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
    const std::string normalized = LongForm(files, NormalizedDir(files, folder));
    if (!normalized.empty() && IsSameOrBelow(normalized, full)) return false;
  }
  return true;
}

}  // namespace

bool IsRemovableProgramDir(Platform& platform, const std::string& dir) {
  std::string full;
  if (!ClearOfSystemFolders(platform, dir, full, RegisteredProgramRoots(platform.registry))) {
    return false;
  }
  const std::size_t roots = std::size(kWellKnownRoots);
  const std::size_t profileRoots = std::size(kWellKnownProfileRoots);
  return !IsWellKnownRoot(full, kWellKnownRoots, roots) &&
         !IsWellKnownRoot(ParentOf(full), kWellKnownProfileRoots, profileRoots);
}

bool IsRemovableCreatedFolder(Platform& platform, const std::string& dir) {
  // A program-files root that the installation itself had to create (C:\Programme on a system
  // that had none) goes when it is empty again; the registered ones existed before.
  std::string full;
  return ClearOfSystemFolders(platform, dir, full, {});
}

bool IsRemovableGroupFolder(Platform& platform, const std::string& dir) {
  FileSystem& files = platform.files;
  if (!IsDriveFullPath(dir)) return false;
  const std::string full = LongForm(files, NormalizedDir(files, dir));
  if (full.empty()) return false;
  for (const std::string& folder : ShellFoldersOfEveryProfile(platform)) {
    if (IsSameOrBelow(folder, full)) return false;
  }
  return true;
}

}  // namespace setup
