// Texts in the JSON that setup-medium writes for other tools.
#pragma once

#include <string>

namespace setup::medium {

// `s` as a JSON string in quotes; the texts are UTF-8 already, so only quotes, backslashes and
// control characters change.
std::string JsonString(const std::string& s);

}  // namespace setup::medium
