// The small window of a run that asks nothing but lets the user watch (/PASSIVE): the program
// being installed or removed, the file at hand and a progress bar. It has no buttons and no
// close box, since nothing in such a run waits for anybody, and it goes when the run ends.
#pragma once

#include <string>

#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/text_controls.h"

namespace setup::ui {

class ProgressWindow : public Form {
 public:
  explicit ProgressWindow(Application& app);

  Label lbProgram;
  Label lbItem;
  Gauge gauge;

  // Shows `program` at `item` with `percent` done, on the screen at once: the run goes on
  // without waiting for input, so nothing else would paint it. Appears with the first call.
  void Update(const std::string& program, const std::string& item, int percent);
};

}  // namespace setup::ui
