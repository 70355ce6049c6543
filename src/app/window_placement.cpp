#include "app/window_placement.h"

namespace setup {

// C++ division truncates toward zero, as the placement rule wants, also when a dialog is wider
// or higher than the room it is centred in.
int LeftRightOfSteps(int stepListWidth, int mainWidth, int windowWidth) {
  return stepListWidth + (mainWidth - stepListWidth - windowWidth) / 2;
}

int TopCentred(int mainHeight, int windowHeight) { return (mainHeight - windowHeight) / 2; }

}  // namespace setup
