/*
 * Each timer registers itself in its form's timer list for its lifetime and tells the backend of
 * every real change of its enabled flag or interval, but only once the form has been created.
 */
#include "ui/timer.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"

namespace setup::ui {

Timer::Timer(Form& owner, std::string name, std::uint32_t intervalMs, bool enabled)
    : owner_(owner), name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {
  owner_.timers_.push_back(this);
}

Timer::~Timer() {
  // A timer that is still enabled is reported disabled before it leaves the list.
  SetEnabled(false);
  auto& timers = owner_.timers_;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void Timer::SetInterval(std::uint32_t intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  Changed();
}

void Timer::Changed() {
  if (owner_.Created()) owner_.app().ui().TimerChanged(*this);
}

void Timer::Fire() {
  if (!enabled_ || !onTimer) return;
  owner_.app().Dispatch(onTimer);
}

}  // namespace setup::ui
