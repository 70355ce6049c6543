// sysquery.exe: prints the answers of the system queries on the Windows it runs on, one
// "name=value" line each, so the tests under Wine can compare them with the prefix's settings.
// Texts are printed as the CP1252 bytes the queries return.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "app/process_start.h"
#include "app/setup_state.h"
#include "no_window_ui.h"
#include "platform/win32/win32_platform.h"
#include "sys/os_queries.h"
#include "sys/profiles_directory.h"
#include "sys/setup_error.h"
#include "sys/write_probe.h"

namespace {

void Print(const char* name, const std::string& value) {
  std::fputs(name, stdout);
  std::fputc('=', stdout);
  std::fwrite(value.data(), 1, value.size(), stdout);
  std::fputc('\n', stdout);
}

const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

int main() {
  // Plain "\n" line ends and the bytes as they are, whatever the console does with text.
  _setmode(_fileno(stdout), _O_BINARY);

  setup::e2e::NoWindowUi ui;
  setup::win32::Win32Platform machine(ui);
  setup::Platform& platform = machine.platform();
  setup::SetupState state;
  setup::InitialiseProcessStart(platform.system, state);

  Print("GetOSName", setup::GetOSName(platform.system));
  Print("IsWindowsNT", Flag(setup::IsWindowsNT(platform.system)));
  Print("IsAdministrator", Flag(setup::IsAdministrator(platform.system)));
  try {
    Print("GetProfilesDirectory", setup::GetProfilesDirectory(platform));
  } catch (const setup::SetupError& error) {
    Print("GetProfilesDirectory", std::string("error: ") + error.what());
  }
  Print("GetWindowsDir", setup::GetWindowsDir(platform.files));
  Print("GetCurrentUserName", setup::GetCurrentUserName(platform.system));
  Print("GetLocalComputerName", setup::GetLocalComputerName(platform.system));
  Print("SourceDir", state.SourceDir);
  // The directory comes through the platform's command line, converted to CP1252 like every
  // other text, not through the runtime's ANSI argv.
  const auto arguments = platform.system.Arguments();
  if (!arguments.empty()) {
    Print("CanWriteToDirectory", Flag(setup::CanWriteToDirectory(platform.files, arguments[0])));
  }
  std::fflush(stdout);
  return 0;
}
