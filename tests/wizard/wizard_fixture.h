// The wizard on a fresh simulated machine, created as the start-up creates it: main window,
// readme window and options dialog first. The medium on D: holds "Setup.lst", the licence and
// the readme unless a test leaves them out.
#pragma once

#include <string>

#include "app/main_window.h"
#include "app/process_start.h"
#include "ui/screen_fixture.h"
#include "wizard/readme_window.h"
#include "wizard/shortcut_options_dialog.h"
#include "wizard/wizard_form.h"

namespace setup::test {

// The start-up's windows are made here by hand; the main window never opens one itself.
class NoModeWindows final : public ModeWindows {
 public:
  std::unique_ptr<StartupDialogs> CreateDialogs(Tf_Setup&) override { return nullptr; }
  ModeWindow CreateInstallerWindow(Tf_Setup&) override { return {}; }
  ModeWindow CreateUninstallerWindow(Tf_Setup&) override { return {}; }
};

struct MediumFiles {
  const char* setupLst = "[General]\r\nName=Demo\r\ndefaultPath=C:\\Programme\\Demo\r\n";
  const char* licence = "Lizenzvertrag\r\nZweite Zeile\r\n";
  const char* readme = "Neu in dieser Version\r\n";
};

class WizardRun {
 public:
  explicit WizardRun(const sim::MachineDescription& d = {}, const MediumFiles& files = {}) : s(d) {
    s.machine.PutFile("D:\\Setup.lst", files.setupLst);
    if (files.licence) s.machine.PutFile("D:\\Vertrag.Txt", files.licence);
    if (files.readme) s.machine.PutFile("D:\\Liesmich.txt", files.readme);
    InitialiseProcessStart(s.machine.platform().system, state);
    main = ui::CreateForm<Tf_Setup>(s.app, state, modes);
    info = ui::CreateForm<Tf_info>(s.app, state);
    more = ui::CreateForm<Tf_more>(s.app, *main);
  }

  // Creates the wizard; message boxes of its creation are answered by the script given before.
  Tf_Aktion& CreateWizard() {
    wizard = ui::CreateForm<Tf_Aktion>(*main, *info, *more);
    return *wizard;
  }

  ScreenFixture s;
  NoModeWindows modes;
  SetupState state;
  ui::FormPtr<Tf_Setup> main;
  ui::FormPtr<Tf_info> info;
  ui::FormPtr<Tf_more> more;
  ui::FormPtr<Tf_Aktion> wizard;
};

}  // namespace setup::test
