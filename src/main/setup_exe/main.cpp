// Setup.exe: the installer and uninstaller on Windows. The entry point builds the window
// renderer and the Windows platform and runs the program; everything else is the portable core.
#include "platform/win32/dll_search.h"
#include "platform/win32/ui/win32_ui.h"
#include "platform/win32/win32_platform.h"
#include "program/setup_program.h"

// WinMain as the runtime's start code calls it. Declared without <windows.h>, which only the
// Windows backend includes: the handles are opaque here and the program does not use them.
extern "C" int __stdcall WinMain(void* /*instance*/, void* /*previous*/, char* /*commandLine*/,
                                 int /*showCommand*/) {
  // Before anything can load a DLL: never from the folder the program was started from.
  setup::win32::RestrictDllSearch();
  setup::win32::Win32Ui ui;
  setup::win32::Win32Platform machine(ui);
  return setup::RunSetupProgram(machine.platform());
}
