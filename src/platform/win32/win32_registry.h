// The registry through the wide-character Windows API.
#pragma once

#include "platform/registry.h"

namespace setup::win32 {

class Win32Registry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path,
                                       bool create) override;
  bool DeleteKeyTree(RegistryRoot root, const std::string& path) override;
};

}  // namespace setup::win32
