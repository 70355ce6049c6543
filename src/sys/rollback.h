// What an unattended installation changed on the machine, kept until its end so that a failed
// run can leave the machine as it was: the files it created go, the files it replaced come back
// from the copies kept aside, the folders and the registry key it created go again. Nobody is
// there to repair a half-installed program, and a deployment tool retries a failed run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"
#include "platform/registry.h"

namespace setup {

class Rollback {
 public:
  // Keeps records from now on, of changes made through `files` and `registry` (which must
  // outlive it). Until then (a run somebody watches, the uninstaller) every call below does
  // nothing and BeforeWrite allows everything.
  void Start(FileSystem& files, Registry& registry) {
    files_ = &files;
    registry_ = &registry;
  }
  bool Active() const { return files_ != nullptr; }

  // Called before the run writes the file `path`: a file already there is copied aside (as
  // "bak<hex>.tmp" in its folder, attributes included) to be put back, a missing one is noted
  // as created, as is any file in a folder this run created. False when the copy cannot be made:
  // the file must then not be touched, as it could not be brought back.
  bool BeforeWrite(const std::string& path);
  // The run did not change the file `path` after all: its record goes, and the copy kept aside.
  void Forget(const std::string& path);
  // The run created the folder `path`.
  void CreatedFolder(const std::string& path);
  // The run left `temp`, which replaces a file in use at the next restart: undoing removes it,
  // and the scheduled move then finds nothing to move.
  void LeftForRestart(const std::string& temp);
  // The run created the registry key `path` under `root`.
  void CreatedKey(RegistryRoot root, const std::string& path);
  // The run wrote the value `name` of the key `path` under `root`, which held `before` (a
  // number, or nothing) until then.
  void ChangedValue(RegistryRoot root, const std::string& path, const std::string& name,
                    const std::optional<RegistryValue>& before);
  // The run emptied the folder `path` (an earlier installation's, which it moved): it goes
  // once the run has succeeded, when the copies kept aside in it are gone. False when nothing
  // is recorded (the folder may go at once then).
  bool RemoveFolderAtEnd(const std::string& path);

  // The run succeeded: the copies kept aside go. Returns the lines for the run's log.
  std::vector<std::string> Discard();
  // The run failed: undoes every recorded change, the last one first. Returns the lines for
  // the run's log: what was undone, and what could not be.
  std::vector<std::string> Undo();

 private:
  enum class Kind {
    kCreatedFile,
    kReplacedFile,
    kCreatedFolder,
    kRestartFile,
    kCreatedKey,
    kChangedValue,
    kEmptiedFolder
  };
  struct Change {
    Kind kind;
    std::string path;   // the file, folder or key
    std::string saved;  // kReplacedFile: the copy kept aside; kChangedValue: the value's name
    RegistryRoot root = RegistryRoot::kLocalMachine;
    std::optional<RegistryValue> before = {};  // kChangedValue
    std::uint32_t attributes = 0;              // kReplacedFile: the file's attributes
  };
  // True when `path` was recorded already: its first record holds the state before the run.
  bool Recorded(const std::string& path) const;
  // How a folder is found in createdFolders_: upper case, no closing backslash.
  static std::string FolderKey(const std::string& folder);

  FileSystem* files_ = nullptr;
  Registry* registry_ = nullptr;
  std::vector<Change> changes_;
  std::unordered_set<std::string> recorded_;        // the files recorded, upper case
  std::unordered_set<std::string> createdFolders_;  // the folders created, as FolderKey gives them
};

}  // namespace setup
