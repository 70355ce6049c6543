#include "uninstall/remove_program_dir.h"

#include <vector>

#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/text_case.h"
#include "uninstall/ask_dialog.h"
#include "uninstall/dir_tree.h"
#include "uninstall/self_delete.h"

namespace setup {

namespace {

std::string WithoutTrailingBackslashes(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

bool IsFullPath(const std::string& path) {
  const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return drive || path.rfind("\\\\", 0) == 0;
}

// "C:" or a network share "\\server\share" (after the trailing backslashes are gone).
bool IsRoot(const std::string& path) {
  if (path.size() == 2 && path[1] == ':') return true;
  if (path.rfind("\\\\", 0) != 0) return false;
  std::size_t parts = 0;
  bool inPart = false;
  for (std::size_t i = 2; i < path.size(); ++i) {
    if (path[i] == '\\') {
      inPart = false;
    } else if (!inPart) {
      inPart = true;
      ++parts;
    }
  }
  return parts <= 2;
}

// True when `inner` is `outer` or lies somewhere below it.
bool IsSameOrBelow(const std::string& inner, const std::string& outer) {
  if (inner.size() < outer.size()) return false;
  if (!SameTextNoCase(std::string_view(inner).substr(0, outer.size()), outer)) return false;
  return inner.size() == outer.size() || inner[outer.size()] == '\\';
}

}  // namespace

bool IsRemovableProgramDir(FileSystem& files, const std::string& dir) {
  if (dir.size() < 4 || !IsFullPath(dir)) return false;
  const std::string full = WithoutTrailingBackslashes(files.FullPath(dir));
  if (full.size() < 4 || IsRoot(full)) return false;
  const std::string windows = WithoutTrailingBackslashes(files.FullPath(files.WindowsDirectory()));
  return windows.empty() || !IsSameOrBelow(windows, full);
}

ui::FormPtr<Tf_Ask> CreateProgramDirQuestion(ui::Application& app, const std::string& ProgramDir) {
  auto ask = ui::CreateForm<Tf_Ask>(app);
  ask->lbInfo.SetCaption("Soll das Programmverzeichnis " + ProgramDir +
                         std::string(" vollständig, d.h. mit evtl. von Ihnen angelegten "
                                     "Unterverzeichnissen und Dateien, gelöscht werden?"_cp));
  std::vector<std::string> entries{ProgramDir};
  CollectDirEntries(app.platform().files, AddBackslash(ProgramDir) + "*.*", true, entries);
  ask->lbFiles.SetItems(std::move(entries));
  return ask;
}

void RemoveProgramDir(ui::Application& app, const std::string& ProgramDir) {
  Platform& platform = app.platform();
  if (!IsRemovableProgramDir(platform.files, ProgramDir)) return;

  if (CreateProgramDirQuestion(app, ProgramDir)->ShowModal() == ui::mr::kOk) {
    // The running uninstaller cannot go yet; it and its folder stay for the batch file.
    DeleteDirTree(platform.files, ProgramDir);
    // Not being able to write the batch leaves the uninstaller behind; the uninstallation
    // itself is complete, so it still ends with its final message.
    StartSelfDeletion(platform);
  }
}

}  // namespace setup
