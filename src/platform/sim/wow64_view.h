// What a 32-bit program sees of a 64-bit Windows machine (WOW64): the simulated program is the
// shipped Setup.exe, a 32-bit program, so on a machine described as 64-bit its paths and
// registry keys are redirected as Windows redirects those of every 32-bit process.
#pragma once

#include <string>

#include "platform/registry.h"

namespace setup::sim {

// File-system redirection of a normalised path ("C:\WINDOWS\System32\X"): the system directory
// below `windowsDir` becomes "SysWOW64", where the 32-bit system files lie, except the folders
// that both kinds of program share (drivers\etc, spool, catroot, catroot2, LogFiles); the alias
// "Sysnative" leads a 32-bit program to the real system directory. Any other path as it is.
std::string RedirectedPath(const std::string& normalized, const std::string& windowsDir);

// Registry redirection: a key below HKEY_LOCAL_MACHINE\Software lies in the 32-bit view below
// Software\WOW6432Node; the user's keys and the view's own keys as they are.
std::string RedirectedKey(RegistryRoot root, const std::string& path);

// The command interpreter that runs a 32-bit program's batch files on a 64-bit machine: the
// 32-bit one, which the redirection of "System32" picks for it.
std::string CommandInterpreter32(const std::string& windowsDir);

}  // namespace setup::sim
