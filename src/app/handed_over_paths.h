// Before a run changes anything: the paths the system hands over (the program's own, the
// temporary and Windows directories, the current directory, the shell folders of the user and of
// all users) must reach the program in a form it can use. A path whose name has characters
// outside Windows-1252 is handed over in its short (8.3) form, which the deployment log notes;
// one without a short form cannot be handed over, and a run that went on without it would stop
// half-way (files copied, no shortcuts) or act on a wrong path. So is a path longer than
// Windows allows (a profile moved deep into another folder): no file inside it can be reached.
#pragma once

#include "ui/application.h"

namespace setup {

// Asks for every such path and notes in the deployment log what was given in its short form.
// False, after a message box naming the path, when one could not be handed over at all; the
// caller then ends the run before it has done anything.
bool CheckHandedOverPaths(ui::Application& app);

}  // namespace setup
