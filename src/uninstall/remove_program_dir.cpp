#include "uninstall/remove_program_dir.h"

#include <vector>

#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/text_case.h"
#include "uninstall/ask_dialog.h"
#include "uninstall/dir_tree.h"
#include "uninstall/program_dir_guard.h"
#include "uninstall/self_delete.h"

namespace setup {

namespace {

// True when the listing of the program directory (the directory itself first) holds nothing
// but the running uninstaller and its installation log: nothing of the user's would be lost.
bool OnlyUninstallerRemains(const std::vector<std::string>& listing, const std::string& programPath,
                            const std::string& logPath) {
  for (std::size_t i = 1; i < listing.size(); ++i) {
    if (!SameTextNoCase(listing[i], programPath) && !SameTextNoCase(listing[i], logPath)) {
      return false;
    }
  }
  return true;
}

}  // namespace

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

  Deployment& deployment = app.deployment();
  const std::string programPath = platform.system.ProgramPath();
  const std::string logPath = AddBackslash(ExtractFilePath(programPath)) + "install1.log";
  auto ask = CreateProgramDirQuestion(app, dir);
  // Nobody can answer in a quiet run: the directory goes when the administrator asked for that
  // (/PURGE) or when nothing of the user's is left in it.
  const bool purge = deployment.options().purge ||
                     OnlyUninstallerRemains(ask->lbFiles.Items(), programPath, logPath);
  ask->SetQuietResult(purge ? ui::mr::kOk : ui::mr::kNo);
  if (ask->ShowModal() == ui::mr::kOk) {
    // The running uninstaller cannot go yet; it and its folder stay for the batch file.
    DeleteDirTree(platform.files, dir);
    deployment.Note("program directory deleted: " + dir);
    // Not being able to write the batch leaves the uninstaller behind; the uninstallation
    // itself is complete, so it still ends with its final message.
    StartSelfDeletion(platform);
  } else if (deployment.Quiet()) {
    // The user's files stay; the uninstaller and its log are the program's own and go as after
    // a deleted directory, so nothing is left that still offers an uninstallation.
    deployment.Note("program directory kept, files of the user remain: " + dir);
    if (!ForceDeleteFile(platform.files, logPath)) deployment.Note("log not deleted: " + logPath);
    StartSelfDeletion(platform);
  }
}

}  // namespace setup
