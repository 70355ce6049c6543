// The Registry interface over the simulated machine's registry file, with the rights of a
// real machine: a user without administrator rights on an NT-family system cannot open keys
// under HKEY_LOCAL_MACHINE for writing.
#pragma once

#include "platform/registry.h"

namespace setup::sim {

class SimMachine;

class SimRegistry final : public Registry {
 public:
  explicit SimRegistry(SimMachine& machine) : machine_(machine) {}

  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path,
                                       bool create) override;
  bool DeleteKeyTree(RegistryRoot root, const std::string& path) override;

 private:
  bool MayWrite(RegistryRoot root) const;
  // The key that `path` names for the program: on a 64-bit machine the one of its 32-bit view.
  std::string InView(RegistryRoot root, const std::string& path) const;
  // Records `code` as the reason of the call that fails; false.
  bool Fail(std::uint32_t code) const;

  SimMachine& machine_;
};

}  // namespace setup::sim
