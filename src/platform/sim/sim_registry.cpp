#include "platform/sim/sim_registry.h"

#include "platform/sim/sim_machine.h"
#include "platform/sim/windows_errors.h"
#include "platform/sim/wow64_view.h"

namespace setup::sim {

namespace {

// Names, paths and string values go to Windows as C strings; its backend refuses one with a NUL
// inside rather than store the part before it, and so does the simulated registry.
bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

class SimRegistryKey final : public RegistryKey {
 public:
  SimRegistryKey(RegistryStore& store, RegistryRoot root, std::string path)
      : store_(store), root_(root), path_(std::move(path)) {}

  std::optional<RegistryValue> ReadValue(const std::string& name) override {
    if (HasNul(name)) return std::nullopt;
    return store_.GetValue(root_, path_, name);
  }
  bool WriteString(const std::string& name, const std::string& value) override {
    return Write(name, RegistryValue{RegistryType::kString, value, 0});
  }
  bool WriteDWord(const std::string& name, std::uint32_t value) override {
    return Write(name, RegistryValue{RegistryType::kDWord, {}, value});
  }
  bool DeleteValue(const std::string& name) override {
    if (HasNul(name) || !store_.DeleteValue(root_, path_, name)) return false;
    store_.Save();
    return true;
  }

 private:
  bool Write(const std::string& name, const RegistryValue& value) {
    if (HasNul(name) || HasNul(value.text)) return false;
    if (!store_.SetValue(root_, path_, name, value)) return false;  // deleted meanwhile
    store_.Save();
    return true;
  }

  RegistryStore& store_;
  RegistryRoot root_;
  std::string path_;
};

}  // namespace

bool SimRegistry::Fail(std::uint32_t code) const {
  machine_.lastError = {code, ReasonText(code)};
  return false;
}

bool SimRegistry::MayWrite(RegistryRoot root) const {
  return root != RegistryRoot::kLocalMachine || machine_.MayWriteProtected();
}

std::string SimRegistry::InView(RegistryRoot root, const std::string& path) const {
  return machine_.description().windows64 ? RedirectedKey(root, path) : path;
}

std::unique_ptr<RegistryKey> SimRegistry::OpenKey(RegistryRoot root, const std::string& asked,
                                                  bool create) {
  const std::string path = InView(root, asked);
  // A key that may not be written is refused as Windows refuses it to a user without the
  // rights, so the log gives that reason and not one of an earlier call.
  const std::uint32_t refusal = !MayWrite(root) ? kAccessDenied
                                : HasNul(path)  ? kInvalidParameter
                                                : 0;
  if (refusal != 0) {
    Fail(refusal);
    return nullptr;
  }
  RegistryStore& store = machine_.registry();
  if (!store.KeyExists(root, path)) {
    if (!create) {
      Fail(kFileNotFound);
      return nullptr;
    }
    store.CreateKey(root, path);
    store.Save();
  }
  return std::make_unique<SimRegistryKey>(store, root, path);
}

bool SimRegistry::DeleteKeyTree(RegistryRoot root, const std::string& asked) {
  if (!MayWrite(root)) return Fail(kAccessDenied);
  if (HasNul(asked)) return Fail(kInvalidParameter);
  const std::string path = InView(root, asked);
  if (!machine_.registry().DeleteTree(root, path)) return Fail(kFileNotFound);
  machine_.registry().Save();
  return true;
}

}  // namespace setup::sim
