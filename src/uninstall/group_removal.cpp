#include "uninstall/group_removal.h"

#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/plain_name.h"
#include "sys/text_case.h"
#include "uninstall/dir_tree.h"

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

void RemoveGroupAndShortcuts(Platform& platform, const SetupState& state) {
  if (state.GroupName.empty()) return;
  Shell& shell = platform.shell;
  FileSystem& files = platform.files;
  const std::string startMenu = shell.SpecialFolderPath(SpecialFolder::kStartMenu);
  if (startMenu.empty()) return;

  const bool otherUser = !state.TargetProfileDir.empty();
  const std::string profile = AddBackslash(state.TargetProfileDir);

  const std::string programs = otherUser ? profile + std::string("Startmenü\\Programme"_cp)
                                         : shell.SpecialFolderPath(SpecialFolder::kPrograms);
  if (!programs.empty()) {
    const std::string group = programs + "\\" + state.GroupName;
    if (IsPlainName(state.GroupName) && LiesBelow(files, group, programs)) {
      DeleteDirTree(files, group);
    }
  }

  const std::string link = state.LinkName + ".LNK";
  // "..\Desktop\Rechner" would name another program's shortcut; an empty name a file ".LNK".
  const bool plainLink = IsPlainName(state.LinkName);
  if (plainLink) {
    files.RemoveFile(otherUser ? profile + std::string("Startmenü\\"_cp) + link
                               : startMenu + "\\" + link);
  }
  std::string changed = startMenu;
  const std::string desktop = shell.SpecialFolderPath(SpecialFolder::kDesktop);
  if (!desktop.empty()) {
    if (plainLink) {
      files.RemoveFile(otherUser ? profile + "Desktop\\" + link : desktop + "\\" + link);
    }
    changed = desktop;
  }
  shell.NotifyFolderChanged(changed);
}

}  // namespace setup
