#include "install/earlier_installation.h"

#include "app/install_scope.h"

#include "app/group_items.h"
#include "app/ini_file.h"
#include "app/shared_files.h"
#include "app/uninstall_key.h"
#include "install/install_log.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/plain_name.h"
#include "sys/shortcut_folders.h"
#include "sys/text_case.h"
#include "uninstall/program_dir_guard.h"

namespace setup {

namespace {

std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// True when `path` lies in `folder` or below it (full paths, without regard to case).
bool IsIn(const std::string& path, const std::string& folder) {
  return UpperCp1252(path).rfind(UpperCp1252(AddBackslash(folder)), 0) == 0;
}

// The folders the earlier installation created for its directory (its log's record, read
// before the log goes): the directory itself and those above it, innermost first.
std::vector<std::string> CreatedFoldersOf(FileSystem& files, const std::string& log,
                                          const std::string& earlierDir) {
  std::vector<std::string> folders;
  for (const std::string& entry : ReadIniSection(files, log, "CreatedFolders")) {
    const std::string folder =
        WithoutTrailingBackslash(files.FullPath(entry.substr(entry.find('=') + 1)));
    // Only the directory and what lies above it: any other entry names nothing of its own.
    if (SameFolder(files, folder, earlierDir) || IsIn(earlierDir, folder)) {
      folders.insert(folders.begin(), folder);
    }
  }
  return folders;
}

// The program group and the start-menu and desktop shortcuts that the installation whose log
// is `log` made, where its log says it made them (its group, its program's name, the profile it
// chose), removed as its uninstaller removes them, each kept aside first. This installation
// makes its own afterwards; a shortcut that only the earlier group had would otherwise lead to
// a file that is gone, and a group of another name would stay with nobody to remove it.
void RemoveEarlierShortcuts(Installation& run, const std::string& log) {
  Platform& platform = run.app.platform();
  FileSystem& files = platform.files;
  Deployment& deployment = run.app.deployment();
  Rollback& rollback = deployment.rollback();
  const std::string groupName = ReadIniValue(files, log, "Group", "Name", "");
  const std::string linkName = ReadIniValue(files, log, "General", "Name", "");
  const std::string profile = ReadIniValue(files, log, "BenutzerKonto", "UserName", "");
  const ShortcutFolders folders = ShortcutFoldersFor(platform, profile);
  const auto remove = [&](const std::string& path) {
    if (!rollback.BeforeWrite(path)) {
      deployment.Note("earlier shortcut " + path + " stays, it cannot be kept aside" +
                      deployment.Reason());
    } else if (files.RemoveFile(path)) {
      deployment.Note("removed earlier shortcut " + path);
    } else {
      rollback.Forget(path);
    }
  };
  // A name from a damaged log that is no plain name ("..", "..\Autostart") names no group.
  if (!folders.programs.empty() && IsPlainName(groupName)) {
    const std::string group = folders.programs + "\\" + groupName;
    // Only the earlier installation's own entries: the group may be shared, or a startup folder.
    for (const std::string& name : GroupItemsOf(files, log, linkName)) {
      const std::string link = IsPlainName(name) ? LinkFilePath(group, name) : std::string();
      if (!link.empty() && files.FileExists(link)) remove(link);
    }
    // Copies kept aside may lie in it until the run has succeeded; it goes only when empty then.
    if (IsRemovableGroupFolder(platform, group) && !rollback.RemoveFolderAtEnd(group)) {
      files.RemoveDir(group);
    }
  }
  if (IsPlainName(linkName)) {
    for (const std::string& folder : {folders.startMenu, folders.desktop}) {
      const std::string link = folder.empty() ? std::string() : LinkFilePath(folder, linkName);
      if (!link.empty() && files.FileExists(link)) remove(link);
    }
  }
}

}  // namespace

std::string EarlierInstallationDir(Registry& registry, const std::string& startMenuFolder,
                                   bool perUser) {
  if (!NamesOwnUninstallKey(startMenuFolder)) return {};
  const auto key =
      registry.OpenKey(UninstallEntryRoot(perUser), UninstallKeyPath(startMenuFolder), false);
  return key ? InstalledDirOf(*key) : std::string();
}

bool SameFolder(FileSystem& files, const std::string& a, const std::string& b) {
  return SameTextNoCase(WithoutTrailingBackslash(files.FullPath(a)),
                        WithoutTrailingBackslash(files.FullPath(b)));
}

std::vector<std::string> RemoveEarlierInstallation(Installation& run,
                                                   const std::string& earlierDir) {
  Platform& platform = run.app.platform();
  FileSystem& files = platform.files;
  Deployment& deployment = run.app.deployment();
  Rollback& rollback = deployment.rollback();
  const std::string log = AddBackslash(earlierDir) + "Install1.log";
  std::vector<std::string> kept;
  if (!files.FileExists(log)) return kept;
  deployment.Note("the earlier installation in " + earlierDir + " moves to " + run.state.TargetDir +
                  "; its files are removed first");

  const std::vector<std::string> created = CreatedFoldersOf(files, log, earlierDir);
  const std::string windowsDir = GetWindowsDir(files);
  for (const std::string& path : LoggedPaths(files, log)) {
    if (!files.FileExists(path)) continue;
    if (IsIn(path, windowsDir)) {
      std::uint32_t left = 0;
      if (ReleaseSharedFile(platform.registry, rollback, path, left) ==
          SharedFileRelease::kStillUsed) {
        deployment.Note("shared file " + path + " stays, " + std::to_string(left) +
                        " other installations use it");
        continue;
      }
    }
    if (!rollback.BeforeWrite(path)) {
      deployment.Note("earlier file " + path + " stays, it cannot be kept aside" +
                      deployment.Reason());
      kept.push_back(path);
      continue;
    }
    if (files.RemoveFile(path)) {
      deployment.Note("removed earlier " + path);
    } else {
      // Not left for a restart: a failed run that is undone could not take that back.
      deployment.Note("earlier file " + path + " stays" + deployment.Reason() +
                      "; the new log names it");
      rollback.Forget(path);
      kept.push_back(path);
    }
  }
  RemoveEarlierShortcuts(run, log);
  // Its uninstaller is gone; what stays of it is in the new log.
  if (rollback.BeforeWrite(log)) files.RemoveFile(log);

  for (const std::string& folder : created) {
    // Kept-aside copies may lie in it until the run has succeeded.
    if (!rollback.RemoveFolderAtEnd(folder)) files.RemoveDir(folder);
  }
  return kept;
}

}  // namespace setup
