// "&Weiter >>" of the uninstall window: the uninstallation from the confirmation to the final
// message. A logged file that cannot go (a running program holds it) keeps the way back: the
// uninstall entry, the uninstaller and a log of exactly what is left stay for a second run.
#include <string>
#include <vector>

#include "app/group_items.h"
#include "app/ini_file.h"
#include "app/install_scope.h"
#include "app/shared_files.h"
#include "app/uninstall_key.h"
#include "platform/platform.h"
#include "sys/cp1252.h"
#include "sys/delay.h"
#include "sys/os_queries.h"
#include "sys/paths.h"
#include "sys/stored_names.h"
#include "sys/text_case.h"
#include "ui/application.h"
#include "ui/message_dialogs.h"
#include "uninstall/group_removal.h"
#include "uninstall/logged_files.h"
#include "uninstall/program_dir_guard.h"
#include "uninstall/remaining_log.h"
#include "uninstall/remove_program_dir.h"
#include "uninstall/uninstall_entry.h"
#include "uninstall/uninstall_form.h"

namespace setup {

namespace {
// The pause after each deleted file, in which the windows stay alive.
constexpr std::uint32_t kDeletePauseMs = 700;

// The folders the installation made, which a file in use keeps until the next restart: they
// go then, after the file, the innermost first, each only when it is empty by then.
void RemoveFoldersAtRestart(Platform& platform, Deployment& deployment,
                            const std::string& programDir, const InstallationFolders& folders) {
  FileSystem& files = platform.files;
  if (!folders.programDirCreated || !IsRemovableProgramDir(platform, programDir)) return;
  std::vector<std::string> dirs{programDir};
  for (const std::string& parent : folders.createdParents) {
    if (IsRemovableCreatedFolder(platform, parent)) dirs.push_back(parent);
  }
  for (const std::string& dir : dirs) {
    if (!files.DirectoryExists(dir)) continue;
    if (files.MoveAtRestart(dir, "")) {
      deployment.Note("the folder " + dir + " goes at the next restart when it is empty then");
    }
  }
}
}  // namespace

void Tf_Uninstal::Button1Click() {
  main_.SelectStep(1);
  if (ui::MessageDlg(app(), "Sind Sie sicher, daß Sie das Programm entfernen wollen?"_cp,
                     MessageKind::kConfirmation, MessageButtons::kYesNo,
                     this) == MessageResult::kNo) {
    return;
  }
  Uninstall();
}

void Tf_Uninstal::Uninstall() {
  Platform& platform = app().platform();
  FileSystem& files = platform.files;
  Deployment& deployment = app().deployment();

  // Hidden, it stays the modal window until the end.
  Hide();

  const std::string log = AddBackslash(state_.SourceDir) + "install1.log";
  const std::vector<std::string> section = ReadIniSection(files, log, kLoggedFilesSection);
  const std::vector<std::string> logged = LoggedFilesInOrder(section);

  progress_.Label2.SetVisible(false);
  progress_.pnTo.SetVisible(false);
  progress_.SetCaption("Löschen"_cp);
  progress_.Show();
  progress_.Gauge1.SetMaxValue(static_cast<int>(logged.size()));

  // The uninstaller's own logged copy names the program directory, not the first file: that
  // may be a Windows-list file when the program files were skipped, and its folder a system one.
  const std::string programDir = ProgramDirOf(files, logged, state_.SourceDir);
  main_.SelectStep(2);

  // Entries with an empty value are not in the section list, so every path names a file.
  // The logged paths are in lower case: spelled as stored, a system that matches names itself
  // finds each file without listing its folder again.
  StoredNames stored(files);
  std::vector<std::string> left;        // what is still there afterwards, the uninstaller included
  std::vector<std::string> notDeleted;  // files of the program that could not go
  std::vector<std::string> atRestart;   // files in use that go at the next restart
  const std::string windowsDir = GetWindowsDir(files);
  for (const std::string& path : logged) {
    progress_.pnFrom.SetCaption(path);
    progress_.Gauge1.AddProgress(1);
    deployment.ShowProgress(state_.ProgramName, path, progress_.Gauge1.Percent());
    std::uint32_t users = 0;
    if (IsSameOrBelow(files.FullPath(path), windowsDir) &&
        ReleaseSharedFile(platform.registry, deployment.rollback(), path, users) ==
            SharedFileRelease::kStillUsed) {
      // Another program still uses it: it goes with the last of them.
      deployment.Note("shared file " + path + " stays, " + std::to_string(users) +
                      (users == 1 ? " other installation uses it" : " other installations use it"));
      continue;
    }
    const bool deleted = files.RemoveFile(stored.Spell(path));
    // Taken at once: the calls below may replace the reason the system gave for the delete.
    const std::string reason = deleted ? std::string() : deployment.Reason();
    if (deleted) {
      deployment.Note("deleted " + path);
    } else if (SameTextNoCase(files.FullPath(path), platform.system.ProgramPath())) {
      // The running uninstaller is logged too; its batch file deletes it after the end.
      deployment.Note("in use until the end: " + path);
      left.push_back(path);
    } else if (files.FileExists(path) && deployment.Unattended() &&
               files.MoveAtRestart(stored.Spell(path), "")) {
      // Nobody can end the program that holds it; the system removes it before any program
      // can hold it again.
      deployment.Note("in use: " + path + " is removed at the next restart" + reason);
      deployment.RequireRestart();
      atRestart.push_back(path);
    } else if (files.FileExists(path)) {
      deployment.Fail("not deleted: " + path + reason);
      left.push_back(path);
      notDeleted.push_back(path);
    } else {
      deployment.Note("already gone: " + path);
    }
    // The pause lets somebody watch the names go by; nobody watches a quiet run.
    if (!deployment.Unattended()) Delay(platform.system, kDeletePauseMs);
  }

  const bool incomplete = !notDeleted.empty();
  state_.StartMenuFolder = ReadIniValue(files, log, "StartMenu", "Folder", "");
  state_.TargetProfileDir = ReadIniValue(files, log, "BenutzerKonto", "UserName", "");
  progress_.Close();

  // The shortcuts would lead to a program that is partly gone, so they go in either case.
  RemoveGroupAndShortcuts(platform, state_, GroupItemsOf(files, log, state_.LinkName));
  if (incomplete) {
    // Everything a second run needs stays: the entry that offers it, the uninstaller, and the
    // log cut down to what is left (the files already gone would only be reported missing).
    if (KeepOnlyRemaining(files, log, left)) {
      deployment.Note(
          "uninstallation incomplete; the uninstall entry, the uninstaller and the "
          "log of what is left remain for another run: " +
          log);
    } else {
      // It still names every file that is left, and more: a second run finds those gone.
      deployment.Note(
          "uninstallation incomplete; the log could not be cut down to what is "
          "left and names all files still: " +
          log);
    }
  } else {
    const RegistryRoot root = RecordedUninstallEntryRoot(files, log);
    const bool entryRemoved = RemoveUninstallEntry(platform.registry, state_.StartMenuFolder, root);
    deployment.Note("uninstall entry " + RootName(root) + "\\" +
                    UninstallKeyPath(state_.StartMenuFolder) +
                    (entryRemoved ? " removed" : " not there"));
  }

  main_.SelectStep(3);
  // Nothing of the folder goes while a file of the program is still in it: the uninstaller
  // and its log are the way to finish later.
  if (!incomplete) {
    const std::vector<std::string> created = NumberedValuesInOrder(
        ReadIniSection(files, log, kCreatedFoldersSection), kCreatedFolderKey);
    const InstallationFolders folders = FoldersOf(files, programDir, created);
    RemoveProgramDir(app(), programDir, folders);
    if (!atRestart.empty()) RemoveFoldersAtRestart(platform, deployment, programDir, folders);
    deployment.Complete();
  }
  main_.SelectStep(4);

  if (incomplete) {
    // Reporting success here would leave the user believing the program gone while its files,
    // its entry and its uninstaller stay.
    ui::MessageDlg(app(), IncompleteUninstallText(notDeleted), MessageKind::kWarning,
                   MessageButtons::kOk);
  } else {
    ui::MessageDlg(app(), "Das Programm wurde deinstalliert!", MessageKind::kInformation,
                   MessageButtons::kOk);
  }
  Close();
  main_.Close();
}

}  // namespace setup
