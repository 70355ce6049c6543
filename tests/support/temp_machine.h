// A fresh simulated machine in a temporary folder, removed again when the test ends (set
// SETUP_KEEP_MACHINES=1 to keep it for a look).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sim/sim_machine.h"

namespace setup::test {

class TempMachine {
 public:
  // Windows XP, administrator "Benutzer1", Windows in C:\WINDOWS, the program D:\Setup.exe.
  TempMachine();
  explicit TempMachine(const sim::MachineDescription& description);
  TempMachine(const TempMachine&) = delete;
  TempMachine& operator=(const TempMachine&) = delete;
  ~TempMachine();

  Platform& platform() { return machine_->platform(); }
  sim::SimMachine& machine() { return *machine_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Opens the machine folder anew, as a second program run would find it.
  void Restart();

  // The host path of a Windows path (names matched without regard to case).
  std::filesystem::path HostPath(const std::string& windowsPath) const;
  // Creates a file with its parent folders; `bytes` are written as they are.
  void PutFile(const std::string& windowsPath, std::string_view bytes);
  // The bytes of a file; fails the test (throws) when it is missing.
  std::string GetFile(const std::string& windowsPath) const;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<sim::SimMachine> machine_;
};

// A description for the given Windows version record.
sim::MachineDescription DescriptionFor(std::uint32_t platformId, std::uint32_t major,
                                       std::uint32_t minor, const std::string& servicePack = "");

}  // namespace setup::test
