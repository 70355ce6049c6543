// Waiting while the windows stay alive.
#pragma once

#include <cstdint>

#include "platform/system.h"

namespace setup {

// Returns once more than `ms` milliseconds have passed (for 0: once the tick count has moved),
// handling window messages meanwhile. It sleeps until the next message or the deadline instead
// of polling, so a long wait costs no processor time.
void Delay(System& system, std::uint32_t ms);

}  // namespace setup
