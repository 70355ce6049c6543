// A user at the terminal: the screen is printed whenever the program waits for input, and the
// user answers with an accelerator letter (the letter in brackets), a command (see
// user_action.h), an empty line to let time pass to the next timer, or "help".
#pragma once

#include <iosfwd>

#include "platform/sim/ui/sim_user.h"

namespace setup::sim {

class ConsoleUser final : public SimUser {
 public:
  // Reads commands from `in` and writes the screen to `out`, both UTF-8.
  ConsoleUser(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  UserStep Next(SimUi& screen) override;

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace setup::sim
