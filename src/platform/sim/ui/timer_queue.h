// The armed timers of the simulated machine, by the tick at which each fires next. Ticks wrap at
// 32 bits like GetTickCount, so they are compared by their signed difference.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace setup::ui {
class Timer;
}

namespace setup::sim {

class TimerQueue {
 public:
  // Arms `timer` to fire at `due`, replacing an earlier arming.
  void Arm(ui::Timer& timer, std::uint32_t due);
  void Disarm(const ui::Timer& timer);
  bool Empty() const { return entries_.empty(); }
  // The earliest due tick, or nothing.
  std::optional<std::uint32_t> NextDue(std::uint32_t now) const;
  // The timer due first at or before `now` (of two due at the same tick, the one armed first),
  // disarmed; null when none is due.
  ui::Timer* TakeDue(std::uint32_t now);

 private:
  struct Entry {
    ui::Timer* timer;
    std::uint32_t due;
    std::uint64_t order;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace setup::sim
