/*
 * Carries out "setup-medium build". It parses the options, checks that SRC is a folder distinct
 * from OUT, and picks and verifies the Setup.exe. It then calls BuildMedium. If the source has
 * errors, only the findings are printed. Otherwise it prints the build table and the Setup.exe
 * description, then runs CheckMedium on the finished output. Usage errors return kExitUsage, a
 * refused build or a medium with errors returns kExitFindings, and success with at most warnings
 * returns kExitOk.
 */
#include "medium/build_command.h"

#include <filesystem>
#include <ostream>

#include "medium/build_table.h"
#include "medium/commands.h"
#include "medium/medium_build.h"
#include "medium/medium_check.h"
#include "medium/progress_meter.h"
#include "medium/report.h"
#include "medium/setup_program_file.h"

namespace setup::medium {

namespace {

namespace fs = std::filesystem;

// Prints the problem and the usage line to err and returns kExitUsage, so callers can return its
// result directly.
int BuildUsage(std::ostream& err, const std::string& problem) {
  err << "setup-medium build: " << problem << "\n"
      << "Usage: setup-medium build SRC OUT [--setup-exe PATH] [--jobs N]\n";
  return kExitUsage;
}

// The Setup.exe that the win32 preset of this source tree builds.
fs::path DefaultSetupExe() {
#ifdef SETUP_MEDIUM_DEFAULT_SETUP_EXE
  // The path comes from the build configuration. Without it the path is empty, and the caller
  // reports that no Setup.exe exists.
  return SETUP_MEDIUM_DEFAULT_SETUP_EXE;
#else
  return {};
#endif
}

}  // namespace

int BuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BuildOptions options;
  std::vector<std::string> folders;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Both options take the next argument as their value, consumed by ++i.
    if (a == "--setup-exe" || a == "--jobs") {
      if (i + 1 == args.size()) return BuildUsage(err, a + " needs a value");
      const std::string& value = args[++i];
      if (a == "--setup-exe") {
        options.setupExe = value;
      } else if (value.find_first_not_of("0123456789") != std::string::npos || value.empty() ||
                 value.size() > 4 || std::stoi(value) == 0) {
        // Short-circuiting means stoi runs only on one to four digits, so it cannot overflow.
        // "12a" and "" fail the digit and emptiness tests, "12345" fails the length test, and
        // "0000" fails the zero test.
        return BuildUsage(err, "--jobs needs a number from 1 to 9999");
      } else {
        options.jobs = static_cast<unsigned>(std::stoi(value));
      }
    } else if (a.starts_with("-")) {
      // Any other argument starting with "-", including "-" alone, is rejected rather than taken
      // as a folder.
      return BuildUsage(err, "unknown option \"" + a + "\"");
    } else {
      folders.push_back(a);
    }
  }
  // Positional arguments keep their order: the first is SRC, the second OUT.
  if (folders.size() != 2) return BuildUsage(err, "expected the folders SRC and OUT");
  options.source = folders[0];
  options.output = folders[1];
  // The error_code overloads below do not throw. A failed query simply reads as false.
  std::error_code ec;
  if (!fs::is_directory(options.source, ec)) {
    return BuildUsage(err, "\"" + folders[0] + "\" is no folder");
  }
  // Building into the application folder would replace its list of installed names with the
  // medium's names and lose the vendor's original.
  if (fs::exists(options.output, ec) && fs::equivalent(options.source, options.output, ec)) {
    return BuildUsage(err, "OUT must be another folder than SRC");
  }
  // The default is used only when --setup-exe was not given. An explicit path goes straight to the
  // program check.
  if (options.setupExe.empty()) {
    options.setupExe = DefaultSetupExe();
    if (options.setupExe.empty() || !fs::is_regular_file(options.setupExe, ec)) {
      err << "setup-medium build: no Setup.exe: build it with the win32 preset ("
          << options.setupExe.string() << ") or give --setup-exe PATH\n";
      return kExitFindings;
    }
  }
  // Whatever lies at the path would become the medium's Setup.exe and the installed
  // uninstaller: only this project's Setup program is taken.
  const pe::SetupProgramCheck setup = CheckSetupProgramFile(options.setupExe);
  // The check happens before BuildMedium, so a rejected file leaves OUT untouched.
  if (!setup.ok) {
    err << "setup-medium build: " << options.setupExe.string() << ": " << setup.problem
        << "; nothing written\n";
    return kExitFindings;
  }
  options.progress = hzl::ProgressMeter::TerminalOrNull();

  const BuildResult result = BuildMedium(options);
  // Errors in the source folder end the command before the table is printed.
  if (CountErrors(result.sourceFindings) > 0) {
    WriteFindingsText(err, folders[0], result.sourceFindings);
    err << "setup-medium build: nothing written\n";
    return kExitFindings;
  }
  WriteBuildTable(out, result);
  out << "Setup.exe: " << pe::DescribeSetupProgram(setup) << ", from " << options.setupExe.string()
      << "\n";
  // The finished output is checked as a medium in its own right. Warnings are printed but only
  // errors change the exit code.
  const std::vector<Finding> findings = CheckMedium(options.output);
  WriteFindingsText(out, folders[1], findings);
  return CountErrors(findings) > 0 ? kExitFindings : kExitOk;
}

}  // namespace setup::medium
