// The copying run of an installation: every file that "Setup.lst" lists, into the target
// directory or the Windows directory, and the running program as "Uninstal.exe".
#pragma once

#include "app/main_window.h"
#include "install/copy_page.h"
#include "ui/containers.h"
#include "ui/text_controls.h"

namespace setup {

// The notebook page the copying is shown on.
inline constexpr int kCopyPageIndex = 4;

// Marks step 5 and shows the copy page, takes the text of `pathField` (checked already) as
// TargetDir, reads the group name and both file lists of "Setup.lst" afresh and installs each
// entry by its number, then the program itself as "Uninstal.exe". Sets MainProgramPath from the
// first program file. Throws SetupError when the log cannot be written; the files installed so
// far stay, and nothing after the failed entry happens.
void InstallFiles(Installation& run, Tf_Setup& main, ui::Notebook& pages,
                  const ui::Edit& pathField);

}  // namespace setup
