// A medium of a dozen files (plain and compressed, one for the Windows directory), a machine
// with things around the installation that must survive it, and the checks that every
// reliability run makes afterwards: what changed on drive C:, what the log lists, and that no
// temporary file is left.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/sim_machine.h"
#include "platform/sim/ui/sim_user.h"

namespace setup::test {

inline constexpr const char* kProgramDir = "C:\\Programme\\Demo";
inline constexpr const char* kProgramLog = "C:\\Programme\\Demo\\INSTALL1.LOG";
// Where an unattended installation goes when the program directory cannot be written.
inline constexpr const char* kFallbackDir = "C:\\Dokumente und Einstellungen\\Benutzer1\\Demo";

// The medium's files by name, as they lie on D:, and what each installs as: its own bytes, or
// the expansion of a compressed file.
struct DemoMedium {
  std::map<std::string, std::string> files;      // name on the medium -> bytes
  std::map<std::string, std::string> installed;  // name on the medium -> installed bytes
  // The name each file is installed under, in upper case, with its bytes (Setup.exe goes in as
  // the uninstaller), written down here rather than taken from the installer's name rules.
  std::map<std::string, std::string> targets;
  // Every content an installed file may have when it is there in full.
  std::set<std::string> WholeContents() const;
};

// `count` files in [programfiles] (every third one compressed, with an example file among
// them), one compressed file in [Windows], two [Items], and Setup.exe itself.
DemoMedium MakeDemoMedium(int count = 11);

// A machine folder that the tests copy for each run: made once, never changed by a run.
class MachineDir {
 public:
  // A new machine (Windows XP, administrator) with `medium` on D:, an earlier version of one
  // program file and of the Windows-list file, and other programs' files around.
  explicit MachineDir(const DemoMedium& medium);
  // A copy of `other`'s folder, the medium included.
  explicit MachineDir(const MachineDir& other);
  MachineDir& operator=(const MachineDir&) = delete;
  ~MachineDir();

  const std::filesystem::path& dir() const { return dir_; }
  // Opens the machine with `program` (and `arguments`) as the running program.
  std::unique_ptr<sim::SimMachine> Open(const std::string& program,
                                        const std::vector<std::string>& arguments) const;

 private:
  std::filesystem::path dir_;
};

// Every file and folder on drive C: by its path relative to the drive's folder (host names), with
// a file's bytes; a folder's path ends in "/".
using DriveSnapshot = std::map<std::string, std::string>;
DriveSnapshot SnapshotDrive(const std::filesystem::path& machineDir);

// What a run may change on drive C: the program directory, the files its log names, the
// program group and the two shortcuts; as host paths relative to the drive's folder.
struct ChangeRules {
  std::vector<std::string> allowedPrefixes;  // a file at or below these may change
  bool mayDelete = false;                    // whether an existing file may go (uninstall)
};
ChangeRules InstallationArea(sim::SimMachine& machine, const std::vector<std::string>& logged);

// The failures of the invariants after a run, one line each; empty when all hold.
std::vector<std::string> CheckRun(sim::SimMachine& machine, const DriveSnapshot& before,
                                  const DemoMedium& medium, const ChangeRules& rules);

// The files the logs on `machine` name (in the program directory and in the fallback), as the
// uninstaller reads them.
std::vector<std::string> LoggedFiles(sim::SimMachine& machine);

// A user who answers every message box the same way (the answer if the box offers it, else "OK"
// or "Ja") and, once no timer is left running, clicks `clicks` in turn; a click that the screen
// does not allow then is dropped. Left waiting after that, the user ends the program with
// "Beenden" or the close box; when even that does not end it, the run stops (kStop).
class PolicyUser final : public sim::SimUser {
 public:
  PolicyUser(std::string answer, std::vector<std::string> clicks)
      : answer_(std::move(answer)), clicks_(std::move(clicks)) {}
  sim::UserStep Next(sim::SimUi& screen) override;

 private:
  std::string answer_;
  std::vector<std::string> clicks_;
  std::size_t next_ = 0;
  static constexpr int kMostPasses = 10000;
  int passes_ = 0;
  int quits_ = 0;
};

// Runs the program on `machine` with `platform` (the machine's own or one wrapping it) and
// `user`, and then whatever the program left to run after it ended; "" when it ended, else why
// it did not (stopped waiting, an exception).
std::string RunProgram(sim::SimMachine& machine, Platform& platform, sim::SimUser& user);

}  // namespace setup::test
