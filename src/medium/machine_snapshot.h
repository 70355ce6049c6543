// What a simulated machine holds at one moment, for telling what a run of a program left on it:
// every file (with a digest of its bytes) and folder of its drives, and every registry key and
// value.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace setup::medium {

struct MachineSnapshot {
  // By Windows path ("C:\WINDOWS\DEMOLIB.DLL"), UTF-8 as the host holds the names.
  std::map<std::string, std::size_t> files;  // path -> digest of the content
  std::set<std::string> folders;
  // Registry keys as the registry file names them ("HKEY_LOCAL_MACHINE\Software\..."), and
  // values as "key\"name"" with their data as the file writes it.
  std::set<std::string> keys;
  std::map<std::string, std::string> values;
};

// The drives that live in the machine folder ("drive_c", ...) and `registryText`, the registry
// as RegistryStore::ToText writes it. Drives mapped to other host folders (the medium) are not
// part of the machine.
MachineSnapshot TakeSnapshot(const std::filesystem::path& machineDir,
                             const std::string& registryText);

// The name a snapshot gives the host file `host` of the machine in `machineDir`; empty when it
// lies on none of the machine's own drives.
std::string SnapshotName(const std::filesystem::path& machineDir,
                         const std::filesystem::path& host);

// What differs between two snapshots of one machine.
struct SnapshotChanges {
  std::vector<std::string> addedFiles, changedFiles, removedFiles;
  std::vector<std::string> addedFolders, removedFolders;
  std::vector<std::string> addedKeys, removedKeys;
  std::vector<std::string> addedValues, changedValues, removedValues;
};
SnapshotChanges CompareSnapshots(const MachineSnapshot& before, const MachineSnapshot& after);

}  // namespace setup::medium
