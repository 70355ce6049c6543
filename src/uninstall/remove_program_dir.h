// The last stage of the uninstallation: showing what is left in the program directory, asking
// whether all of it is to go, and deleting it, the running uninstaller through its
// self-deleting batch file.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "ui/application.h"
#include "uninstall/ask_dialog.h"

namespace setup {

// The question f_Ask for `ProgramDir`: the question text, and as the list the directory itself
// followed by everything in it, each folder's entries before the content of its subfolders.
ui::FormPtr<Tf_Ask> CreateProgramDirQuestion(ui::Application& app, const std::string& ProgramDir);

// What the installation log says about the folders the installation created.
struct InstallationFolders {
  bool programDirCreated = false;           // the program directory did not exist before
  std::vector<std::string> createdParents;  // folders above it made for it, innermost first
};

// The program directory's entry among the folders the log names as created (`created`, as
// the log lists them), and the entries that lie above it; every other entry names nothing the
// uninstaller may remove. An old log without the record gives nothing created.
InstallationFolders FoldersOf(FileSystem& files, const std::string& programDir,
                              const std::vector<std::string>& created);

// Lists `ProgramDir` with everything in it in the dialog f_Ask and, after "Ja, Dateien löschen
// !!", deletes the tree and starts the self-deletion of the running program, whose batch file
// also removes the folders above it that the installation created once they are empty.
// `ProgramDir` is normalised first (NormalizedDir) and then offered and deleted in that form. A
// directory that IsRemovableProgramDir refuses is neither offered nor touched: a damaged log
// must not be able to delete a disk.
//
// A quiet run answers by itself: the tree goes only when the installation created the
// directory and /PURGE asks for it or nothing but the uninstaller and its log is left;
// otherwise only the log and the uninstaller go (and the directory, when the installation
// created it and it is empty then).
void RemoveProgramDir(ui::Application& app, const std::string& ProgramDir,
                      const InstallationFolders& folders = {});

}  // namespace setup
