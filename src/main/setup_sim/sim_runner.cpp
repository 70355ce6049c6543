#include "main/setup_sim/sim_runner.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/deployment_switches.h"
#include "platform/sim/batch_interpreter.h"
#include "platform/sim/command_line.h"
#include "platform/sim/machine_description.h"
#include "platform/sim/named_systems.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/ui/console_user.h"
#include "platform/sim/ui/script_user.h"
#include "platform/sim/ui/sim_ui.h"
#include "program/setup_program.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDescriptionFile = "machine.ini";

int CreateMachine(const SimOptions& o, std::ostream& err) {
  const auto system = SystemNamed(o.os);
  if (!system) {
    err << "setup-sim: unknown system " << o.os << "\n" << kSimUsage;
    return kExitUsage;
  }
  if (fs::exists(*o.newMachine / kDescriptionFile)) {
    err << "setup-sim: " << o.newMachine->string() << " holds a machine already\n";
    return kExitUsage;
  }
  // The first 64-bit Windows for x86 processors was XP's.
  if (o.windows64 && !Has64BitEdition(system->version)) {
    err << "setup-sim: there is no 64-bit " << o.os << "\n";
    return kExitUsage;
  }
  MachineDescription d = NewMachineDescription(*system, {.userName = o.user,
                                                         .administrator = !o.noAdmin,
                                                         .shortNames = !o.noShortNames,
                                                         .localSystem = o.asSystem,
                                                         .windows64 = o.windows64});
  for (const auto& [letter, host] : o.drives) d.drives[letter] = host;
  SimMachine::Create(*o.newMachine, d);
  return 0;
}

// The options of this run go into the machine's description, which the machine reads.
void Prepare(const SimOptions& o) {
  const fs::path file = *o.machine / kDescriptionFile;
  MachineDescription d = LoadMachineDescription(file);
  for (const auto& [letter, host] : o.drives) d.drives[letter] = host;
  if (o.program) d.programPath = *o.program;
  d.arguments.clear();
  if (o.commandLine) {
    d.arguments = SplitCommandLine(Utf8ToCp1252(*o.commandLine));
  } else {
    for (const std::string& a : o.arguments) d.arguments.push_back(Utf8ToCp1252(a));
  }
  d.shiftHeld = o.shift;
  d.controlHeld = o.control;
  SaveMachineDescription(d, file);
}

std::string CommandLine(SimMachine& machine) {
  // As Windows would hold it: an argument with blanks in quotes.
  std::string line = machine.platform().system.ProgramPath();
  const std::string arguments = JoinCommandLine(machine.platform().system.Arguments());
  return arguments.empty() ? line : line + " " + arguments;
}

int RunProgram(const SimOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!fs::exists(*o.machine / kDescriptionFile)) {
    err << "setup-sim: no machine in " << o.machine->string()
        << " (create one with --new-machine)\n";
    return kExitUsage;
  }
  std::unique_ptr<SimUser> user;
  ScriptUser* script = nullptr;
  if (o.script) {
    std::ifstream file(*o.script, std::ios::binary);
    if (!file) {
      err << "setup-sim: cannot read the script " << o.script->string() << "\n";
      return kExitUsage;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto scripted = std::make_unique<ScriptUser>(text.str());
    script = scripted.get();
    user = std::move(scripted);
  }

  Prepare(o);
  SimMachine machine(*o.machine);
  // A quiet run shows no window and asks nobody: without a script nobody is at the screen
  // either, and a run that waited for input would stop with that reason instead of asking the
  // terminal for an answer that a deployment tool never gives.
  const bool quiet =
      ParseDeploymentSwitches(machine.platform().system.Arguments(), true).options.quiet;
  if (!script && !quiet) user = std::make_unique<ConsoleUser>(in, out);
  if (o.journal) {
    // The journal of this run alone; the machine's own journal collects every run.
    std::ofstream(*o.journal, std::ios::trunc);
    machine.journal().RedirectTo(*o.journal);
  }
  machine.ui().SetUser(user.get());
  machine.journal().Record("run " + CommandLine(machine));

  int exitCode = 0;
  try {
    exitCode = RunSetupProgram(machine.platform());
  } catch (const ProcessExit& exit) {
    exitCode = exit.exitCode;
  } catch (const UserStop& stop) {
    machine.journal().Record("stopped: " + stop.reason);
    err << "setup-sim: stopped: " << Cp1252ToUtf8(stop.reason) << "\n";
    return kExitStopped;
  }
  machine.journal().Record("exit " + std::to_string(exitCode));
  // What the program left running (its self-deleting batch file) carries on once it has ended.
  FinishProgram(machine);
  if (script && !script->Finished()) {
    err << "setup-sim: the program ended before the script did\n";
    return kExitStopped;
  }
  return exitCode;
}

// The machine after a restart of its system: what was scheduled for it has been done.
int RestartMachine(const SimOptions& o, std::ostream& err) {
  if (!fs::exists(*o.machine / kDescriptionFile)) {
    err << "setup-sim: no machine in " << o.machine->string()
        << " (create one with --new-machine)\n";
    return kExitUsage;
  }
  SimMachine machine(*o.machine);
  machine.RestartSystem();
  machine.journal().Record("restart");
  return 0;
}

}  // namespace

int RunSim(const SimOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    if (o.newMachine) {
      if (const int code = CreateMachine(o, err); code != 0 || !o.machine) return code;
    }
    if (o.restart) return RestartMachine(o, err);
    return RunProgram(o, in, out, err);
  } catch (const std::exception& e) {
    err << "setup-sim: " << e.what() << "\n";
    return kExitInternalError;
  }
}

}  // namespace setup::sim
