// Controls that only decorate: a picture and a bevelled frame.
#pragma once

#include <string>

#include "ui/control.h"

namespace setup::ui {

// The pictures the program shows; the backend holds the images.
enum class Picture { kNone, kInfoHint, kProgramIcon };

class Image : public Control {
 public:
  Image(Control& parent, std::string name, Picture picture);
  Picture picture() const { return picture_; }

 private:
  Picture picture_;
};

enum class BevelShape { kBox, kFrame, kTopLine, kBottomLine };

class Bevel : public Control {
 public:
  Bevel(Control& parent, std::string name, BevelShape shape);
  BevelShape shape() const { return shape_; }

 private:
  BevelShape shape_;
};

}  // namespace setup::ui
