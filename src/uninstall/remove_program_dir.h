// The last stage of the uninstallation: showing what is left in the program directory, asking
// whether all of it is to go, and deleting it, the running uninstaller through its
// self-deleting batch file.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "ui/application.h"
#include "uninstall/ask_dialog.h"

namespace setup {

// The question f_Ask for `ProgramDir`: the question text, and as the list the directory itself
// followed by everything in it, each folder's entries before the content of its subfolders.
ui::FormPtr<Tf_Ask> CreateProgramDirQuestion(ui::Application& app, const std::string& ProgramDir);

// Lists `ProgramDir` with everything in it in the dialog f_Ask and, after "Ja, Dateien löschen
// !!", deletes the tree and starts the self-deletion of the running program. `ProgramDir` is
// normalised first (NormalizedDir) and then offered and deleted in that form. A directory that
// IsRemovableProgramDir refuses is neither offered nor touched: a damaged log must not be able
// to delete a disk.
void RemoveProgramDir(ui::Application& app, const std::string& ProgramDir);

}  // namespace setup
