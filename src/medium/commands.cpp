/*
 * Dispatches setup-medium command lines: RunSetupMedium matches the first argument against the
 * kCommands table and passes the remaining arguments to that row's function. An exception thrown
 * by a command becomes a message and kExitFindings. A wrong command line prints the problem and
 * the whole usage text to err and gives kExitUsage. The check command is defined here. It parses
 * its own arguments, runs CheckMedium on the folder, writes the findings as text or JSON, and sets
 * the exit code from the number of errors.
 */
#include "medium/commands.h"

#include <exception>
#include <filesystem>
#include <ostream>
#include <string_view>

#include "medium/build_command.h"
#include "medium/medium_check.h"
#include "medium/pack_command.h"
#include "medium/report.h"
#include "medium/verify_command.h"

namespace setup::medium {

namespace {

namespace fs = std::filesystem;

// One row of the dispatch table. WriteUsage prints name, usage and about in table order, and
// RunSetupMedium calls run with the arguments that follow the name.
struct Command {
  const char* name;
  const char* usage;  // the arguments after the name
  const char* about;
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Declared ahead because CheckCommand needs it before WriteUsage is defined.
int Usage(std::ostream& err, const std::string& problem);

int CheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir;
  bool json = false;
  // Arguments may come in any order. "--json" anywhere selects JSON, and the first plain argument
  // is the folder. A second plain argument or any other dash option is a usage error, e.g. "check
  // a b" fails on "b".
  for (const std::string& a : args) {
    if (a == "--json") {
      json = true;
    } else if (a.starts_with("-") || !dir.empty()) {
      return Usage(err, "check: unexpected argument \"" + a + "\"");
    } else {
      dir = a;
    }
  }
  if (dir.empty()) return Usage(err, "check: the medium's folder is missing");
  std::error_code ec;
  // The error_code overload makes a failed status lookup read as "no folder" instead of throwing.
  if (!fs::is_directory(dir, ec)) return Usage(err, "check: \"" + dir + "\" is no folder");
  const std::vector<Finding> findings = CheckMedium(dir);
  if (json) {
    WriteFindingsJson(out, dir, findings);
  } else {
    WriteFindingsText(out, dir, findings);
  }
  // Warnings alone keep kExitOk; a single error gives kExitFindings.
  return CountErrors(findings) > 0 ? kExitFindings : kExitOk;
}

// The usage text lists commands in this order, and lookup is by exact name.
const Command kCommands[] = {
    {"check", "DIR [--json]",
     "reports the problems of the medium in DIR; exit code 1 when there are errors", CheckCommand},
    {"build", "SRC OUT [--setup-exe PATH] [--jobs N]",
     "makes the medium OUT from the application folder SRC (Setup.lst with the installed names), "
     "then checks it",
     BuildCommand},
    {"pack",
     "MEDIUM_DIR OUT.exe [--verify [--os LIST] [--user LIST]] [--sign PFX --password-file FILE]",
     "writes the medium in MEDIUM_DIR as one program OUT.exe (Setup.exe with the files inside), "
     "after checking it; --verify runs verify first (on the systems and users of --os and --user) "
     "and packs only a clean medium; --sign signs "
     "it with Authenticode through osslsigncode",
     PackCommand},
    {"verify", "MEDIUM_DIR|PACKED.exe [--os LIST] [--user LIST] [--json]",
     "installs and uninstalls the medium quietly on simulated Windows machines (default: XP "
     "German, 7, 10, 11; an administrator, a standard user, a user named outside Windows-1252) "
     "and reports what went wrong or stays behind; exit code 1 when a run was not clean",
     VerifyCommand},
};

void WriteUsage(std::ostream& out) {
  out << "Usage:\n";
  for (const Command& c : kCommands) {
    out << "  setup-medium " << c.name << ' ' << c.usage << "\n      " << c.about << '\n';
  }
  // --help has no row in the table, so its line is written after the loop.
  out << "  setup-medium --help\n"
         "Exit code: 0 done (warnings allowed), 1 errors found or the command failed, 2 wrong "
         "command line.\n";
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "setup-medium: " << problem << '\n';
  WriteUsage(err);
  return kExitUsage;
}

}  // namespace

// "--help" and "-h" write the usage to out, not err, and succeed.
int RunSetupMedium(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "no command given");
  if (args[0] == "--help" || args[0] == "-h") {
    WriteUsage(out);
    return kExitOk;
  }
  for (const Command& c : kCommands) {
    if (args[0] != c.name) continue;
    try {
      // The command gets the arguments without its own name, so its first element is its first
      // operand.
      return c.run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    } catch (const std::exception& e) {
      err << "setup-medium " << c.name << ": " << e.what() << '\n';
      return kExitFindings;
    }
  }
  // Reached only when no row matched args[0].
  return Usage(err, "unknown command \"" + args[0] + "\"");
}

}  // namespace setup::medium
