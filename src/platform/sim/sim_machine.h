// A simulated Windows machine in a host folder:
//   machine.ini      the description (version, user, rights, folders, screen, drives)
//   registry.txt     the registry
//   attributes.txt   file attributes the host file system cannot hold (read-only, hidden, ...)
//   drive_c/, ...    the drives
// Everything the program changes is written back at once, so a second program run on the same
// folder (the uninstaller after the installer) sees the machine as the first one left it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/journal.h"
#include "platform/sim/machine_description.h"
#include "platform/sim/path_mapper.h"
#include "platform/sim/short_names.h"
#include "platform/sim/sim_registry_store.h"
#include "platform/sim/sim_shell.h"

namespace setup::sim {

class SimUi;

// Something that delivers window messages in simulated time (the window code's timers).
class MessageSource {
 public:
  virtual ~MessageSource() = default;
  // The tick at which the next message is due, or nothing when none is waiting.
  virtual std::optional<std::uint32_t> NextDue() = 0;
  // Delivers every message due at `now`.
  virtual void DeliverDue(std::uint32_t now) = 0;
};

// Unwinds a simulated program to its runner when it ends the process at once. Deliberately not
// a std::exception, so no handler of the program swallows it.
struct ProcessExit {
  int exitCode = 0;
};

class SimMachine {
 public:
  // Opens an existing machine folder (machine.ini must exist).
  explicit SimMachine(std::filesystem::path dir);
  SimMachine(const SimMachine&) = delete;
  SimMachine& operator=(const SimMachine&) = delete;
  ~SimMachine();

  // Creates a machine folder from a description: drive C: with the Windows and temporary
  // folders, and the registry's profile list. Existing content is kept.
  static void Create(const std::filesystem::path& dir, const MachineDescription& description);

  Platform& platform() { return platform_; }
  const std::filesystem::path& dir() const { return dir_; }
  MachineDescription& description() { return description_; }
  const PathMapper& paths() const { return paths_; }
  const ShortNames& shortNames() const { return shortNames_; }

  // `path` (UTF-8, as the description holds it) as the machine hands it to the program: names
  // that CP1252 cannot write replaced by their short names, which is noted for
  // System::TakePathNotices; nothing, and noted as well, when such a name has none or when the
  // path has more than `longest` characters (as the Windows backend refuses it).
  std::optional<std::string> HandOver(const std::string& path,
                                      std::size_t longest = kLongestSystemPath);
  // What HandOver noted since the last call; each path once.
  std::vector<PathNotice> TakePathNotices();
  RegistryStore& registry() { return registry_; }
  Journal& journal() { return journal_; }
  SimShell& shell() { return *shell_; }
  // The screen: the program's windows, timers and message boxes, and who answers them.
  SimUi& ui() { return *ui_; }

  // Rights of the running user: false for a user without administrator rights on an NT-family
  // system, who may not change protected folders or HKEY_LOCAL_MACHINE.
  bool MayWriteProtected() const;
  bool IsProtected(const std::string& normalizedPath) const;

  // Attributes kept by the simulated machine, keyed by host path.
  std::uint32_t StoredAttributes(const std::filesystem::path& host, bool isDirectory) const;
  void StoreAttributes(const std::filesystem::path& host, std::uint32_t attributes);
  void ForgetAttributes(const std::filesystem::path& host);
  void MoveAttributes(const std::filesystem::path& from, const std::filesystem::path& to);

  // Starts the system anew as far as files are concerned: no program holds a file any more
  // ([InUse] is emptied), and the file operations scheduled for the restart (MoveAtRestart) are
  // carried out in their order, as the session manager does before any program starts; one
  // whose file is missing, or whose folder is not empty, is passed over. Writes the description.
  void RestartSystem();

  // Files that cannot be written or deleted now (the running program's own file).
  bool IsLocked(const std::filesystem::path& host) const;
  void SetLocked(const std::filesystem::path& host, bool locked);

  std::string currentDir;   // normalised Windows path
  std::uint32_t tick = 0;   // simulated tick count
  PlatformError lastError;  // of the last failed call, as System::LastError reports it
  MessageSource* messages = nullptr;

 private:
  void SaveAttributes() const;

  std::filesystem::path dir_;
  MachineDescription description_;
  ShortNames shortNames_;
  PathMapper paths_;
  RegistryStore registry_;
  Journal journal_;
  std::map<std::string, std::uint32_t> attributes_;
  std::set<std::string> locked_;
  std::set<std::string> noticed_;  // paths whose notice was given
  std::vector<PathNotice> notices_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Registry> registryApi_;
  std::unique_ptr<System> system_;
  std::unique_ptr<SimShell> shell_;
  std::unique_ptr<SimUi> ui_;
  Platform platform_;
};

}  // namespace setup::sim
