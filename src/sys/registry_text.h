// Reading a text value from the registry the way every caller needs it.
#pragma once

#include <string>

#include "platform/registry.h"

namespace setup {

// The value `name` of `key` as text: plain and expandable strings as stored (not expanded),
// the empty text when the value is absent. A value of another type fails with
// "Ungültiger Datentyp für '<name>'".
std::string ReadRegistryText(RegistryKey& key, const std::string& name);

}  // namespace setup
