// The Setup program that the vendor's tool puts on a medium or at the head of a packed one,
// read from the build machine and checked to be this project's Setup.exe.
#pragma once

#include <filesystem>

#include "packed/setup_program.h"

namespace setup::medium {

// Reads `path` and checks it (pe::CheckSetupProgram). A file that cannot be read, is no regular
// file (a folder, a device) or is far larger than any Setup.exe is refused with its reason.
pe::SetupProgramCheck CheckSetupProgramFile(const std::filesystem::path& path);

}  // namespace setup::medium
