#include "uninstall/remove_program_dir.h"

#include <algorithm>
#include <vector>

#include "platform/platform.h"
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

// The folders the batch file removes when they are empty after the uninstaller: the program's
// own folder, when the installation created it or the user asked for it to go, then the
// folders above it that the installation created, innermost first.
std::vector<std::string> FoldersToRemove(Platform& platform, bool programFolder,
                                         const InstallationFolders& folders) {
  std::vector<std::string> remove;
  if (programFolder) remove.push_back(ProgramFolder(platform));
  for (const std::string& parent : folders.createdParents) {
    if (IsRemovableCreatedFolder(platform, parent)) remove.push_back(parent);
  }
  return remove;
}

}  // namespace

InstallationFolders FoldersOf(FileSystem& files, const std::string& programDir,
                              const std::vector<std::string>& created) {
  InstallationFolders result;
  const std::string dir = NormalizedDir(files, programDir);
  if (dir.empty()) return result;
  for (const std::string& entry : created) {
    const std::string folder = NormalizedDir(files, entry);
    if (folder.empty()) continue;
    if (SameTextNoCase(folder, dir)) {
      result.programDirCreated = true;
    } else if (IsSameOrBelow(dir, folder) &&
               std::none_of(result.createdParents.begin(), result.createdParents.end(),
                            [&](const std::string& p) { return SameTextNoCase(p, folder); })) {
      result.createdParents.push_back(folder);
    }
  }
  // Innermost first: a folder can only go after the ones inside it.
  std::sort(result.createdParents.begin(), result.createdParents.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return result;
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

void RemoveProgramDir(ui::Application& app, const std::string& ProgramDir,
                      const InstallationFolders& folders) {
  Platform& platform = app.platform();
  Deployment& deployment = app.deployment();
  const std::string programPath = platform.system.ProgramPath();
  const std::string logPath = AddBackslash(ExtractFilePath(programPath)) + "install1.log";
  // What a quiet run removes when the directory itself does not go: the uninstaller and its
  // log are the program's own, so nothing is left that still offers an uninstallation. The
  // folder goes with them only when the installation made it and it is empty by then.
  const auto removeOwnFiles = [&](bool programFolder) {
    if (!ForceDeleteFile(platform.files, logPath)) deployment.Note("log not deleted: " + logPath);
    StartSelfDeletion(platform, FoldersToRemove(platform, programFolder, folders));
  };

  // The guard sees the path as given (a relative one is refused before it is made full); the
  // question names, and the removal acts on, the folder the system itself resolves it to:
  // "c:\programme\demo\.." shown as typed would hide that it means C:\Programme.
  if (!IsRemovableProgramDir(platform, ProgramDir)) {
    if (deployment.Unattended()) {
      deployment.Note("program directory kept, it is a folder of the system or the user: " +
                      ProgramDir);
      removeOwnFiles(false);
    }
    return;
  }
  const std::string dir = NormalizedDir(platform.files, ProgramDir);

  auto ask = CreateProgramDirQuestion(app, dir);
  // Nobody can answer in a quiet run. The directory goes as a whole only when this installation
  // created it, and then when the administrator asked for that (/PURGE) or when nothing of the
  // user's is left in it; a folder that was there before keeps everything but the program's
  // own files, /PURGE or not.
  const bool whole = folders.programDirCreated &&
                     (deployment.options().purge ||
                      OnlyUninstallerRemains(ask->lbFiles.Items(), programPath, logPath));
  if (deployment.options().purge && !folders.programDirCreated) {
    deployment.Note(
        "program directory existed before the installation, /PURGE removes only "
        "the program's own files: " +
        dir);
  }
  ask->SetQuietResult(whole ? ui::mr::kOk : ui::mr::kNo);
  if (ask->ShowModal() == ui::mr::kOk) {
    // The running uninstaller cannot go yet; it and its folder stay for the batch file.
    DeleteDirTree(platform.files, dir);
    deployment.Note("program directory deleted: " + dir);
    // Not being able to write the batch leaves the uninstaller behind; the uninstallation
    // itself is complete, so it still ends with its final message.
    StartSelfDeletion(platform, FoldersToRemove(platform, true, folders));
  } else if (deployment.Unattended()) {
    deployment.Note("program directory kept, files of the user remain: " + dir);
    removeOwnFiles(folders.programDirCreated);
  }
}

}  // namespace setup
