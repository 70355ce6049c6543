/*
 * Looks at the program's own file for a packed medium and runs Setup accordingly. A plain program
 * runs on the caller's platform. A damaged pack only shows a report. A packed one runs over a
 * PackedFileSystem that serves files from the medium, with the program's folder as its base.
 */
#include "program/setup_program.h"

#include "app/setup_run.h"
#include "packed/packed_file_system.h"
#include "packed/packed_medium.h"
#include "program/setup_windows.h"
#include "sys/cp1252.h"
#include "sys/paths.h"

namespace setup {

namespace {

// A damaged download is reported before any window of the installation exists, and nothing is
// installed.
int ReportDamagedPack(Platform& platform, const std::string& program, const std::string& problem) {
  return ReportDamagedMedium(platform, "Datei " + program + std::string(" ist beschädigt!"_cp) +
                                           "\r\r" + problem + "\r\r" +
                                           "Bitte laden Sie das Setup-Programm erneut herunter.");
}

}  // namespace

int RunSetupProgram(Platform& platform) {
  SetupWindows windows;
  const std::string program = platform.system.ProgramPath();
  PackProbe probe = ProbePackedMedium(platform.files, program);
  switch (probe.state) {
    case PackState::kNone:
      return RunSetup(platform, windows);
    case PackState::kDamaged:
      return ReportDamagedPack(platform, program, probe.problem);
    case PackState::kPacked:
      break;
  }
  // The medium is moved out of the probe, so probe.medium is empty after this line; the base
  // folder always ends in a backslash.
  PackedFileSystem files(platform.files, std::move(*probe.medium),
                         AddBackslash(ExtractFilePath(program)));
  // Only the file system is replaced; registry, system, shell and ui stay the caller's objects.
  Platform packed{files, platform.registry, platform.system, platform.shell, platform.ui};
  return RunSetup(packed, windows, true);
}

}  // namespace setup
