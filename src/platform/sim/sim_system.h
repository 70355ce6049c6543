// The running system of the simulated machine: its description, and time that passes only
// when the program waits, so tests of timers and delays never sleep.
#pragma once

#include <vector>

#include "platform/system.h"

namespace setup::sim {

class SimMachine;

class SimSystem final : public System {
 public:
  explicit SimSystem(SimMachine& machine) : machine_(machine) {}
  ~SimSystem() override;

  std::optional<OsVersion> VersionRecord() override;
  std::string LoggedOnUserName() override;
  std::string NetworkComputerName() override;
  bool TokenHoldsAdministrators() override;
  bool RunsAsLocalSystem() override;
  std::uint32_t TickCount() override;
  std::string ProgramPath() override;
  // In the machine's OemCodePage.
  std::optional<std::string> ToOemCodePage(const std::string& cp1252) override;
  std::vector<std::string> Arguments() override;
  bool KeyDown(Key key) override;
  void ProcessMessages() override;
  // Advances the simulated clock to the next due message or by `timeoutMs`, whichever is first.
  void WaitForMessage(std::uint32_t timeoutMs) override;
  PlatformError LastError() override;
  // The simulated clock: midnight of 1 January 2026 plus the tick count.
  LocalDateTime Now() override;
  // A named mutex is a lock on a file of the machine folder ("mutex-<hex of the name>"), held
  // until the run ends, so two setup-sim processes on one machine see each other's mutexes.
  bool ClaimNamedMutex(const std::string& name) override;
  // What the machine noted when it handed over paths with names CP1252 cannot write.
  std::vector<PathNotice> TakePathNotices() override;
  // Throws ProcessExit.
  [[noreturn]] void ExitNow(int exitCode) override;

 private:
  SimMachine& machine_;
  std::vector<int> heldMutexes_;  // descriptors of the locked files
};

}  // namespace setup::sim
