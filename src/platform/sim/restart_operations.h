// The file operations a simulated machine carries out at its next start: what Windows keeps in
// the registry value PendingFileRenameOperations for the session manager, here the file
// "atrestart.txt" of the machine folder, one operation a line ("FROM<tab>TO", TO empty for a
// removal; Windows paths in UTF-8), so a test can read what a run left for the restart.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace setup::sim {

struct RestartOperation {
  std::string from;  // normalised Windows path, CP1252
  std::string to;    // the file `from` replaces; empty: `from` is removed
};

// The operations scheduled on the machine in `machineDir`, in their order; none when the file
// is missing.
std::vector<RestartOperation> LoadRestartOperations(const std::filesystem::path& machineDir);

// Adds `operation` after those scheduled already. Throws std::runtime_error when the file
// cannot be written.
void AddRestartOperation(const std::filesystem::path& machineDir,
                         const RestartOperation& operation);

// Forgets every scheduled operation (they have been carried out).
void ClearRestartOperations(const std::filesystem::path& machineDir);

}  // namespace setup::sim
