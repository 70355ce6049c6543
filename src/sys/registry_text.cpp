/*
 * Reads a registry value as text. Absent values give the empty text, and types other than plain or
 * expandable strings raise SetupError.
 */
#include "sys/registry_text.h"

#include "sys/cp1252.h"
#include "sys/setup_error.h"

namespace setup {

std::string ReadRegistryText(RegistryKey& key, const std::string& name) {
  const auto value = key.ReadValue(name);
  if (!value) return {};
  if (value->type == RegistryType::kString || value->type == RegistryType::kExpandString) {
    return value->text;
  }
  throw SetupError(std::string("Ungültiger Datentyp für '"_cp) + name + "'");
}

}  // namespace setup
