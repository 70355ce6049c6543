/*
 * Centres a form on the screen from the screen size and the form's current outer size.
 */
#include "uninstall/screen_centre.h"

#include "ui/application.h"

namespace setup {

void CentreOnScreen(ui::Form& form) {
  const ScreenFacts screen = form.app().ui().Screen();
  form.SetBounds((screen.width - form.Width()) / 2, (screen.height - form.Height()) / 2,
                 form.Width(), form.Height());
}

}  // namespace setup
