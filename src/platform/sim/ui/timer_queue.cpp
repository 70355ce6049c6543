/*
 * Keeps armed timers in a plain vector, each timer at most once because Arm disarms it first, and
 * answers both queries by a linear scan. Due ticks are ranked by their signed distance from `now`,
 * with `order` breaking ties in arming order.
 */
#include "platform/sim/ui/timer_queue.h"

#include <algorithm>

namespace setup::sim {

namespace {
// How far `tick` lies after `now`; negative when it has passed.
std::int32_t Ahead(std::uint32_t tick, std::uint32_t now) {
  // Example: tick 5 against now 0xFFFFFFF0 gives 21, a timer 21 ms ahead across the wrap.
  return static_cast<std::int32_t>(tick - now);
}
}  // namespace

void TimerQueue::Arm(ui::Timer& timer, std::uint32_t due) {
  Disarm(timer);
  entries_.push_back({&timer, due, nextOrder_++});
}

void TimerQueue::Disarm(const ui::Timer& timer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

std::optional<std::uint32_t> TimerQueue::NextDue(std::uint32_t now) const {
  std::optional<std::uint32_t> best;
  for (const Entry& e : entries_) {
    if (!best || Ahead(e.due, now) < Ahead(*best, now)) best = e.due;
  }
  return best;
}

ui::Timer* TimerQueue::TakeDue(std::uint32_t now) {
  auto best = entries_.end();
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // Timers still ahead are skipped; among due ones the most overdue wins.
    if (Ahead(it->due, now) > 0) continue;
    if (best == entries_.end() || Ahead(it->due, now) < Ahead(best->due, now) ||
        (it->due == best->due && it->order < best->order)) {
      best = it;
    }
  }
  if (best == entries_.end()) return nullptr;
  ui::Timer* timer = best->timer;
  entries_.erase(best);
  return timer;
}

}  // namespace setup::sim
