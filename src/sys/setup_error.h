// The one error class of the core. An operation that fails with a message throws it; the form
// framework's event dispatch shows it in the default error box. The message is CP1252.
#pragma once

#include <stdexcept>
#include <string>

namespace setup {

class SetupError : public std::runtime_error {
 public:
  explicit SetupError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace setup
