// What the simulated screen shows of a window or a message box, as lines of text (CP1252): the
// visible texts in the order of the window's controls, fields with their content, check boxes
// and list entries with their state, and the buttons with their accelerator letters.
#pragma once

#include <string>
#include <vector>

#include "ui/renderer.h"

namespace setup::ui {
class Form;
}

namespace setup::sim {

std::vector<std::string> FormText(ui::Form& form);
std::vector<std::string> MessageBoxText(const MessageBoxRequest& box);
std::vector<std::string> FolderBrowserText(const FolderBrowseRequest& browse);

}  // namespace setup::sim
