// "&Weiter >>" of the uninstall window: the uninstallation from the confirmation to the final
// message. Nothing that is deleted here is checked; what cannot go stays without a word.
#include <string>
#include <vector>

#include "app/ini_file.h"
#include "sys/cp1252.h"
#include "sys/delay.h"
#include "sys/paths.h"
#include "sys/stored_names.h"
#include "sys/text_case.h"
#include "ui/application.h"
#include "ui/message_dialogs.h"
#include "uninstall/group_removal.h"
#include "uninstall/logged_files.h"
#include "uninstall/remove_program_dir.h"
#include "uninstall/uninstall_entry.h"
#include "uninstall/uninstall_form.h"

namespace setup {

namespace {
// The pause after each deleted file, in which the windows stay alive.
constexpr std::uint32_t kDeletePauseMs = 700;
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
  const std::vector<std::string> section = ReadIniSection(files, log, "Installedfiles");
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
  for (const std::string& path : logged) {
    progress_.pnFrom.SetCaption(path);
    progress_.Gauge1.AddProgress(1);
    if (files.RemoveFile(stored.Spell(path))) {
      deployment.Note("deleted " + path);
    } else if (SameTextNoCase(files.FullPath(path), platform.system.ProgramPath())) {
      // The running uninstaller is logged too; its batch file deletes it after the end.
      deployment.Note("in use until the end: " + path);
    } else if (files.FileExists(path)) {
      deployment.Fail("not deleted: " + path + deployment.Reason());
    } else {
      deployment.Note("already gone: " + path);
    }
    // The pause lets somebody watch the names go by; nobody watches a quiet run.
    if (!deployment.Quiet()) Delay(platform.system, kDeletePauseMs);
  }

  state_.StartMenuFolder = ReadIniValue(files, log, "StartMenu", "Folder", "");
  state_.TargetProfileDir = ReadIniValue(files, log, "BenutzerKonto", "UserName", "");
  progress_.Close();

  const bool entryRemoved = RemoveUninstallEntry(platform.registry, state_.StartMenuFolder);
  deployment.Note(std::string("uninstall entry ") + (entryRemoved ? "removed" : "not there"));
  RemoveGroupAndShortcuts(platform, state_);

  main_.SelectStep(3);
  RemoveProgramDir(app(), programDir);
  main_.SelectStep(4);
  deployment.Complete();

  ui::MessageDlg(app(), "Das Programm wurde deinstalliert!", MessageKind::kInformation,
                 MessageButtons::kOk);
  Close();
  main_.Close();
}

}  // namespace setup
