/*
 * Works out the three folders that take shortcuts. ShortcutFoldersFor uses the running user's own
 * folders when no profile is given, and ShortcutFoldersInProfile otherwise.
 * ShortcutFoldersInProfile first decides whether the profile is the all-users one, then asks
 * FolderInProfile once for each entry of the name table. FolderInProfile returns the shell's
 * common folder when it applies and is reported. Otherwise it tries the running user's folder
 * taken relative to their own profile, then the layout of the running Windows version, and last
 * the German names, which it does not check.
 */
#include "sys/shortcut_folders.h"

#include <string_view>

#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup {

namespace {

// One folder's names inside a profile: as Vista and later, as an English XP (and 2000) and as
// a German XP lays them out.
struct FolderNames {
  SpecialFolder own;
  SpecialFolder common;
  std::string_view vista;
  std::string_view english;
  std::string german;
};

// The German names as plain literals: clang 14, which builds the fuzz targets, crashes on them
// inside a std::string(...) cast.
const FolderNames& Names(int index) {
  static const FolderNames names[] = {
      {SpecialFolder::kPrograms, SpecialFolder::kCommonPrograms,
       "AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs", "Start Menu\\Programs",
       "Startmenü\\Programme"_cp},
      {SpecialFolder::kStartMenu, SpecialFolder::kCommonStartMenu,
       "AppData\\Roaming\\Microsoft\\Windows\\Start Menu", "Start Menu", "Startmenü"_cp},
      {SpecialFolder::kDesktop, SpecialFolder::kCommonDesktop, "Desktop", "Desktop", "Desktop"},
  };
  return names[index];
}

// Stops at three characters so that a drive root keeps its backslash: "C:\Data\\" becomes
// "C:\Data", while "C:\" stays as it is.
std::string WithoutBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// `path` relative to `base` when it lies inside it; empty otherwise.
std::string RelativeTo(const std::string& path, const std::string& base) {
  if (base.empty()) return {};
  // The closing backslash keeps a sibling with a longer name out: "C:\Data2\x" does not lie inside
  // "C:\Data".
  const std::string prefix = AddBackslash(base);
  // With "<=", a path equal to the base itself gives empty. Base "C:\Prof" with path
  // "C:\Prof\Desktop" gives "Desktop", and the letter case is ignored.
  if (path.size() <= prefix.size() ||
      !SameTextNoCase(std::string_view(path).substr(0, prefix.size()), prefix)) {
    return {};
  }
  return path.substr(prefix.size());
}

}  // namespace

bool IsAllUsersProfile(Platform& platform, const std::string& profileDir) {
  if (SameTextNoCase(ExtractFileName(WithoutBackslash(profileDir)), "All Users")) return true;
  const std::string commonDesktop = platform.shell.SpecialFolderPath(SpecialFolder::kCommonDesktop);
  // Without a common desktop, only the "All Users" name test counts.
  if (commonDesktop.empty()) return false;
  FileSystem& files = platform.files;
  return SameTextNoCase(WithoutBackslash(files.FullPath(ExtractFilePath(commonDesktop))),
                        WithoutBackslash(files.FullPath(profileDir)));
}

namespace {

// With no version record, the code takes the English XP layout.
bool FromVistaOn(System& system) {
  const auto version = system.VersionRecord();
  return version && version->platformId == 2 && version->major >= 6;
}

std::string FolderInProfile(Platform& platform, const std::string& profileDir,
                            const std::string& ownProfile, const FolderNames& names, bool common) {
  Shell& shell = platform.shell;
  if (common) {
    // An empty common folder falls through to the search inside profileDir.
    if (std::string folder = shell.SpecialFolderPath(names.common); !folder.empty()) {
      return folder;
    }
  }
  const std::string base = AddBackslash(profileDir);
  // Empty when the own folder is not reported or lies outside the own profile (redirected); the
  // loop below then skips it.
  const std::string relative = RelativeTo(shell.SpecialFolderPath(names.own), ownProfile);
  const std::string layout(FromVistaOn(platform.system) ? names.vista : names.english);
  // Each candidate counts only if it exists inside profileDir, and the relative name is tried
  // first. For example, an own programs folder "C:\P\me\Startmenü\Programme" under own profile
  // "C:\P\me" gives "Startmenü\Programme".
  for (const std::string& name : {relative, layout}) {
    if (!name.empty() && platform.files.DirectoryExists(base + name)) return base + name;
  }
  // Returned even when that folder does not exist.
  return base + names.german;
}

}  // namespace

ShortcutFolders OwnShortcutFolders(Shell& shell) {
  return {shell.SpecialFolderPath(SpecialFolder::kPrograms),
          shell.SpecialFolderPath(SpecialFolder::kStartMenu),
          shell.SpecialFolderPath(SpecialFolder::kDesktop)};
}

ShortcutFolders ShortcutFoldersInProfile(Platform& platform, const std::string& profileDir) {
  const bool common = IsAllUsersProfile(platform, profileDir);
  const std::string ownProfile = platform.shell.SpecialFolderPath(SpecialFolder::kProfile);
  return {FolderInProfile(platform, profileDir, ownProfile, Names(0), common),
          FolderInProfile(platform, profileDir, ownProfile, Names(1), common),
          FolderInProfile(platform, profileDir, ownProfile, Names(2), common)};
}

ShortcutFolders ShortcutFoldersFor(Platform& platform, const std::string& profileDir) {
  return profileDir.empty() ? OwnShortcutFolders(platform.shell)
                            : ShortcutFoldersInProfile(platform, profileDir);
}

std::string LinkFilePath(const std::string& folder, const std::string& name) {
  // Folder "C:\X" and name "App" give "C:\X\App.LNK".
  return folder + "\\" + name + ".LNK";
}

}  // namespace setup
