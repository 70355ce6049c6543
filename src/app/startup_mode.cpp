/*
 * Decides the two start-up modes from the program's file name and from the first argument or held
 * Shift and Ctrl keys.
 */
#include "app/startup_mode.h"

#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup {

bool IsInstallerProgram(const std::string& programPath) {
  return UpperAscii(ExtractFileName(programPath)) == "SETUP.EXE";
}

bool IsUnattendedStart(const std::vector<std::string>& arguments, bool shiftDown, bool ctrlDown) {
  // "/S" matches as well, since the argument is lower-cased first.
  if (!arguments.empty() && LowerCp1252(arguments.front()) == "/s") return true;
  return shiftDown && ctrlDown;
}

}  // namespace setup
