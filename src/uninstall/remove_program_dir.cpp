#include "uninstall/remove_program_dir.h"

#include <vector>

#include "sys/cp1252.h"
#include "sys/paths.h"
#include "uninstall/ask_dialog.h"
#include "uninstall/dir_tree.h"
#include "uninstall/program_dir_guard.h"
#include "uninstall/self_delete.h"

namespace setup {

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
  // The guard sees the path as given (a relative one is refused before it is made full); the
  // question names, and the removal acts on, the folder the system itself resolves it to:
  // "c:\programme\demo\.." shown as typed would hide that it means C:\Programme.
  if (!IsRemovableProgramDir(platform, ProgramDir)) return;
  const std::string dir = NormalizedDir(platform.files, ProgramDir);

  if (CreateProgramDirQuestion(app, dir)->ShowModal() == ui::mr::kOk) {
    // The running uninstaller cannot go yet; it and its folder stay for the batch file.
    DeleteDirTree(platform.files, dir);
    // Not being able to write the batch leaves the uninstaller behind; the uninstallation
    // itself is complete, so it still ends with its final message.
    StartSelfDeletion(platform);
  }
}

}  // namespace setup
