// A timer of a form: while enabled it fires its handler every Interval() milliseconds, through
// the program's message loop (never in the middle of other code).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace setup::ui {

class Form;

class Timer {
 public:
  Timer(Form& owner, std::string name, std::uint32_t intervalMs, bool enabled);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  Form& owner() const { return owner_; }
  const std::string& name() const { return name_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t intervalMs);

  std::function<void()> onTimer;

  // Entry point for the backend: the interval has passed. Runs onTimer under the default error
  // report; does nothing while the timer is disabled.
  void Fire();

 private:
  friend class Form;
  void Changed();

  Form& owner_;
  std::string name_;
  std::uint32_t interval_;
  bool enabled_;
};

}  // namespace setup::ui
