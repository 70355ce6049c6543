/*
 * Checks Delay against the simulated clock of a TempMachine. The tests check that it waits past
 * the given time by at most one tick, and that it delivers messages from the machine's
 * MessageSource while waiting. They also check that it keeps counting correctly when the 32-bit
 * tick count wraps.
 */
#include "sys/delay.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_machine.h"

namespace setup {
namespace {

// A timer that fires every `period` ms of simulated time and records when.
class PeriodicMessages : public sim::MessageSource {
 public:
  PeriodicMessages(std::uint32_t first, std::uint32_t period) : next_(first), period_(period) {}
  std::optional<std::uint32_t> NextDue() override { return next_; }
  void DeliverDue(std::uint32_t now) override {
    // The signed difference keeps the comparison right across the wrap: with next_ 0xFFFFFFF0 and
    // now 0x10, now - next_ is 0x20. The loop also catches up on every period already due.
    while (static_cast<std::int32_t>(now - next_) >= 0) {
      delivered.push_back(now);
      next_ += period_;
    }
  }
  std::vector<std::uint32_t> delivered;

 private:
  std::uint32_t next_;
  std::uint32_t period_;
};

TEST(Delay, ReturnsOnlyAfterMoreThanTheTimeHasPassed) {
  // The 0 case checks that even a zero wait lets at least one tick pass.
  for (std::uint32_t ms : {0u, 1u, 700u, 1000u}) {
    test::TempMachine m;
    System& system = m.platform().system;
    const std::uint32_t start = system.TickCount();
    Delay(system, ms);
    const std::uint32_t elapsed = system.TickCount() - start;
    EXPECT_GT(elapsed, ms);
    // Elapsed must lie in (ms, ms+1]; for 700 that is exactly 701.
    EXPECT_LE(elapsed, ms + 1) << "a simulated wait should not overshoot";
  }
}

TEST(Delay, HandlesMessagesWhileWaiting) {
  test::TempMachine m;
  PeriodicMessages timer(m.machine().tick + 100, 250);
  m.machine().messages = &timer;
  const std::uint32_t start = m.machine().tick;
  Delay(m.platform().system, 700);
  // Ticks at +100, +350 and +600, each delivered on time.
  ASSERT_EQ(timer.delivered.size(), 3u);
  EXPECT_EQ(timer.delivered[0] - start, 100u);
  // Due at 100, 350 and 600; the next at 850 lies past the 701 ticks waited.
  EXPECT_EQ(timer.delivered[2] - start, 600u);
}

TEST(Delay, SurvivesTheTickCountWrapping) {
  sim::MachineDescription d;
  // 0x100 ticks before the wrap, so a 700-tick wait crosses it.
  d.startTick = 0xFFFFFF00u;
  test::TempMachine m(d);
  Delay(m.platform().system, 700);
  // The sum wraps in unsigned arithmetic to 0x1BD, which is 701 - 256.
  EXPECT_EQ(m.machine().tick, 0xFFFFFF00u + 701u);
}

}  // namespace
}  // namespace setup
