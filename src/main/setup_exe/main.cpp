// Setup.exe: the installer and uninstaller on Windows. The entry point builds the Windows
// platform and the setup state and hands both to the portable start-up.
//
// The window renderer is not part of this build yet; until it is, the program stops after the
// process-start initialisation, and any attempt to show a window would be a fault reported as
// such rather than a window silently not shown.
#include <optional>
#include <stdexcept>
#include <string>

#include "app/process_start.h"
#include "app/setup_state.h"
#include "platform/ui.h"
#include "platform/win32/win32_platform.h"

namespace {

class NoRendererUi final : public setup::Ui {
 public:
  setup::ScreenFacts Screen() override { Fail(); }
  setup::FrameExtent Frame(const setup::ui::Form&) override { Fail(); }
  setup::MessageResult ShowMessageBox(const setup::MessageBoxSpec&) override { Fail(); }
  std::optional<std::string> BrowseForFolder(const setup::FolderBrowseSpec&) override { Fail(); }
  void FormCreated(setup::ui::Form&) override { Fail(); }
  void FormDestroyed(setup::ui::Form&) override { Fail(); }
  void FormChanged(setup::ui::Form&, setup::Change) override { Fail(); }
  void ControlChanged(setup::ui::Control&, setup::Change) override { Fail(); }
  void TimerChanged(setup::ui::Timer&) override { Fail(); }
  void RunUntil(const std::function<bool()>&) override { Fail(); }
  void Repaint(setup::ui::Form&) override { Fail(); }

 private:
  [[noreturn]] static void Fail() {
    throw std::logic_error("Setup.exe was built without its window renderer");
  }
};

}  // namespace

// WinMain as the runtime's start code calls it. Declared without <windows.h>, which only the
// Windows backend includes: the handles are opaque here and the program does not use them.
extern "C" int __stdcall WinMain(void* /*instance*/, void* /*previous*/, char* /*commandLine*/,
                                 int /*showCommand*/) {
  NoRendererUi ui;
  setup::win32::Win32Platform machine(ui);
  setup::SetupState state;
  setup::InitialiseProcessStart(machine.platform().system, state);
  return 0;
}
