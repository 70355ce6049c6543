// A horizontal progress bar that may show its percentage.
#pragma once

#include <string>

#include "ui/control.h"

namespace setup::ui {

class Gauge : public Control {
 public:
  Gauge(Control& parent, std::string name);

  int MinValue() const { return minValue_; }
  int MaxValue() const { return maxValue_; }
  int Progress() const { return progress_; }
  void SetMaxValue(int maxValue);
  // Sets the position, kept between MinValue and MaxValue.
  void SetProgress(int progress);
  void AddProgress(int delta) { SetProgress(progress_ + delta); }
  // The position as whole percent of the range (0 for an empty range).
  int Percent() const;

  // Set while the form is built.
  bool showText = true;
  Colour foreColour = kBlue;

 private:
  int minValue_ = 0;
  int maxValue_ = 100;
  int progress_ = 0;
};

}  // namespace setup::ui
