#include "uninstall/group_removal.h"

#include "sys/paths.h"
#include "sys/plain_name.h"
#include "sys/shortcut_folders.h"
#include "sys/text_case.h"
#include "uninstall/dir_tree.h"
#include "uninstall/program_dir_guard.h"

namespace setup {

namespace {

// True when `folder`, with "." and ".." resolved, lies below `base`: a group name from a damaged
// log must not make the group folder the start menu or the profile.
bool LiesBelow(FileSystem& files, const std::string& folder, const std::string& base) {
  const std::string inner = files.FullPath(folder);
  const std::string outer = AddBackslash(files.FullPath(base));
  return outer.size() > 1 && inner.size() > outer.size() &&
         SameTextNoCase(std::string_view(inner).substr(0, outer.size()), outer);
}

}  // namespace

void RemoveGroupItems(Platform& platform, const std::string& group,
                      const std::vector<std::string>& groupItems) {
  FileSystem& files = platform.files;
  for (const std::string& name : groupItems) {
    // "..\Autostart\Rechner" from a damaged log would be another program's shortcut.
    if (IsPlainName(name)) ForceDeleteFile(files, LinkFilePath(group, name));
  }
  // Only when nothing but our shortcuts was in it: a shared group keeps the others' entries,
  // and a startup folder stays even when it is empty.
  if (IsRemovableGroupFolder(platform, group)) files.RemoveDir(group);
}

void RemoveGroupAndShortcuts(Platform& platform, const SetupState& state,
                             const std::vector<std::string>& groupItems) {
  if (state.GroupName.empty()) return;
  Shell& shell = platform.shell;
  FileSystem& files = platform.files;
  // Shortcuts for all users lie in the common folders, which do not depend on who removes them
  // (an administrator, or the system's own account that may have no start menu of its own).
  const bool common =
      !state.TargetProfileDir.empty() && IsAllUsersProfile(platform, state.TargetProfileDir);
  if (shell.SpecialFolderPath(common ? SpecialFolder::kCommonStartMenu : SpecialFolder::kStartMenu)
          .empty()) {
    return;
  }

  // The installer's rule, from the profile it recorded: what one made the other finds.
  const ShortcutFolders folders = ShortcutFoldersFor(platform, state.TargetProfileDir);
  if (!folders.programs.empty()) {
    const std::string group = folders.programs + "\\" + state.GroupName;
    if (IsPlainName(state.GroupName) && LiesBelow(files, group, folders.programs)) {
      RemoveGroupItems(platform, group, groupItems);
    }
  }

  // "..\Desktop\Rechner" would name another program's shortcut; an empty name a file ".LNK".
  const bool plainLink = IsPlainName(state.LinkName);
  if (plainLink) files.RemoveFile(LinkFilePath(folders.startMenu, state.LinkName));
  std::string changed = folders.startMenu;
  if (!shell.SpecialFolderPath(common ? SpecialFolder::kCommonDesktop : SpecialFolder::kDesktop)
           .empty()) {
    if (plainLink) files.RemoveFile(LinkFilePath(folders.desktop, state.LinkName));
    changed = folders.desktop;
  }
  // The folder the last shortcut went from, in whichever profile that is.
  shell.NotifyFolderChanged(changed);
}

}  // namespace setup
