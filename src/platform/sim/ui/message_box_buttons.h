// The buttons of a message box as the simulated screen shows them: the German captions that
// every system shows, and the answer each gives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/renderer.h"

namespace setup::sim {

std::vector<std::pair<std::string, MessageResult>> MessageBoxButtons(MessageButtons buttons);

}  // namespace setup::sim
