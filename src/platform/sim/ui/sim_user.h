// The person at the simulated screen. Whenever the program waits for input and no timer is
// due, the screen asks its user what to do next.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sim/ui/user_action.h"

namespace setup::sim {

class SimUi;

struct UserStep {
  enum class Kind {
    kAct,   // take `action` now
    kWait,  // let `ms` of simulated time pass (timers fire meanwhile)
    kPass,  // do nothing until the next timer fires
    kStop,  // end the run: `reason` says why
  };
  Kind kind = Kind::kPass;
  UserAction action;
  std::uint32_t ms = 0;
  std::string reason;

  static UserStep Act(UserAction a) { return {Kind::kAct, std::move(a), 0, {}}; }
  static UserStep Wait(std::uint32_t ms) { return {Kind::kWait, {}, ms, {}}; }
  static UserStep Pass() { return {Kind::kPass, {}, 0, {}}; }
  static UserStep Stop(std::string why) { return {Kind::kStop, {}, 0, std::move(why)}; }
};

class SimUser {
 public:
  virtual ~SimUser() = default;
  // The next step, looking at what `screen` shows and allows.
  virtual UserStep Next(SimUi& screen) = 0;
};

// Ends a simulated run early: the script cannot go on, the console input ended, or the program
// waits for input that nobody will give. Not a std::exception, so the program's own error
// handling lets it pass to the runner.
struct UserStop {
  std::string reason;
};

}  // namespace setup::sim
