// Where the dialogs of the program sit: centred over the part of the main window right of its
// step list. Each caller measures the main window its own way (client or outer height).
#pragma once

namespace setup {

// left = stepListWidth + (mainWidth − stepListWidth − windowWidth) div 2, div truncating
// toward zero.
int LeftRightOfSteps(int stepListWidth, int mainWidth, int windowWidth);
// top = (mainHeight − windowHeight) div 2, div truncating toward zero.
int TopCentred(int mainHeight, int windowHeight);

}  // namespace setup
