// A user who follows a script: one action per line (see user_action.h), blank lines and lines
// starting with "#" left out. An action waits until the screen allows it: while it does not,
// simulated time passes to the next timer, so "click Weiter" waits for the window that has the
// button. The run stops when the script has ended but the program still waits for input, or
// when an action is never allowed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/ui/sim_user.h"

namespace setup::sim {

class ScriptUser final : public SimUser {
 public:
  // Parses `script` (UTF-8). Throws std::runtime_error naming the line of a malformed command.
  explicit ScriptUser(const std::string& script);

  UserStep Next(SimUi& screen) override;

  // True when every action has been taken.
  bool Finished() const { return next_ == actions_.size(); }

 private:
  std::vector<UserAction> actions_;
  std::size_t next_ = 0;
  std::optional<std::uint32_t> waitingSince_;  // when the next action was first refused
};

}  // namespace setup::sim
