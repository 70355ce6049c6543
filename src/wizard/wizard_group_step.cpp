// The wizard hands its own windows to the program-group step.
#include "shell/progman_group.h"
#include "wizard/wizard_form.h"

namespace setup {

void Tf_Aktion::CreateProgmanGroup() {
  setup::CreateProgmanGroup({main_, *this, edPathName, more_, more_.cbDesktop, more_.cbStartmenu},
                            state_);
}

}  // namespace setup
