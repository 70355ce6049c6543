#include "sys/delay.h"

namespace setup {

void Delay(System& system, std::uint32_t ms) {
  const std::uint32_t start = system.TickCount();
  for (;;) {
    system.ProcessMessages();
    // Signed 32-bit difference, so a wrap of the tick count after 49 days does no harm.
    const auto elapsed = static_cast<std::int32_t>(system.TickCount() - start);
    if (elapsed > static_cast<std::int64_t>(ms)) return;
    const std::int64_t left = static_cast<std::int64_t>(ms) - elapsed + 1;
    system.WaitForMessage(static_cast<std::uint32_t>(left));
  }
}

}  // namespace setup
