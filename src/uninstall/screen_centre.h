// Placing a dialog in the middle of the screen.
#pragma once

#include "ui/form.h"

namespace setup {

// Moves `form` so that it is centred on the screen (its outer size against the screen size,
// halves truncated), keeping its size. Call it once the form has been scaled to the screen.
void CentreOnScreen(ui::Form& form);

}  // namespace setup
