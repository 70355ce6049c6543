// The progress dialog f_Progress, created hidden at the start and shown by the uninstaller
// while it deletes the logged files: the file being deleted and a gauge with one step per file.
// Its source and destination layout comes from copying, so the uninstaller hides "Nach:".
#pragma once

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/text_controls.h"

namespace setup {

class Tf_Progress : public ui::Form {
 public:
  explicit Tf_Progress(ui::Application& app);

  ui::Label Label1;
  ui::Panel pnFrom;
  ui::Label Label2;
  ui::Panel pnTo;
  ui::Gauge Gauge1;
  ui::Button bnEsc;

  // Set by bnEsc. The deletion does not stop for it: the files already gone cannot come back,
  // and stopping half-way would leave an installation that is neither whole nor removed.
  bool CancelRequested = false;

  void FormCreate();
  void bnEscClick();
};

}  // namespace setup
