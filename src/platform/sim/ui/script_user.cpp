/*
 * Parses the whole script into actions up front, then gives them to the screen one per call to
 * Next. A wait is handed over at once. Any other action is held back while Refusal objects, as
 * long as a timer can still change the screen and the patience limit has not run out. The refusal
 * time is cleared whenever an action goes through.
 */
#include "platform/sim/ui/script_user.h"

#include <sstream>
#include <stdexcept>

#include "platform/sim/ui/sim_ui.h"
#include "sys/cp1252.h"

namespace setup::sim {

namespace {
// A scripted action that the screen has not allowed for this long (simulated time) never will.
constexpr std::uint32_t kPatienceMs = 10 * 60 * 1000;
}  // namespace

ScriptUser::ScriptUser(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  // Counts every line, skipped ones included, so error and stop messages name the line as it
  // stands in the script.
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    std::string error;
    // Converted to CP1252 first, the encoding of the captions and names that actions are compared
    // with.
    auto action = ParseUserAction(Utf8ToCp1252(line), error);
    if (!action) {
      throw std::runtime_error("script line " + std::to_string(number) + ": " + error);
    }
    action->line = number;
    actions_.push_back(*action);
  }
}

UserStep ScriptUser::Next(SimUi& screen) {
  if (Finished()) {
    // Only the first line of the screen text is quoted, or nothing when the screen shows no lines.
    std::string showing;
    for (const std::string& line : screen.ScreenText()) {
      showing = line;
      break;
    }
    return UserStep::Stop("the script has ended, but the program waits for input: " + showing);
  }
  const UserAction& action = actions_[next_];
  if (action.kind == UserAction::Kind::kWait) {
    ++next_;
    return UserStep::Wait(action.ms);
  }
  if (const auto why = screen.Refusal(action)) {
    if (!waitingSince_) waitingSince_ = screen.Now();
    // Unsigned subtraction keeps the elapsed time right across a tick wrap. Example: first refused
    // at tick 1000, the action is retried at each timer until tick 601000, where the run stops.
    const auto waited = static_cast<std::uint32_t>(screen.Now() - *waitingSince_);
    if (screen.TimerPending() && waited < kPatienceMs) return UserStep::Pass();
    return UserStep::Stop("script line " + std::to_string(action.line) + ": cannot " +
                          DescribeUserAction(action) + ": " + *why);
  }
  waitingSince_.reset();
  ++next_;
  return UserStep::Act(action);
}

}  // namespace setup::sim
