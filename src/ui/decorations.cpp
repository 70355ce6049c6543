/*
 * Constructs the decoration controls, which only store the picture or bevel shape given.
 */
#include "ui/decorations.h"

namespace setup::ui {

Image::Image(Control& parent, std::string name, Picture picture)
    : Control(&parent, ControlKind::kImage, std::move(name)), picture_(picture) {}

Bevel::Bevel(Control& parent, std::string name, BevelShape shape)
    : Control(&parent, ControlKind::kBevel, std::move(name)), shape_(shape) {}

}  // namespace setup::ui
