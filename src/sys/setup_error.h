// The one error class of the core. An operation that fails with a message throws it; the form
// framework's event dispatch shows it in the default error box. The message is CP1252.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace setup {

// Holds its message itself rather than deriving from std::runtime_error: the library's
// runtime_error keeps its text in a string of the old reference-counted kind, whose code
// (with what it draws in) would be a sixth of Setup.exe, which every installation carries as
// its uninstaller.
class SetupError : public std::exception {
 public:
  explicit SetupError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace setup
