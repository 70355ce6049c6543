// Carries out, on the simulated machine, the batch files that a program started hidden, once
// that program has ended, with the effect the Windows command interpreter has: enough of it
// for the commands such a batch uses (labels, goto, "if exist ... goto", del, rmdir).
#pragma once

#include <string>

namespace setup::sim {

class SimMachine;

// Runs the batch file `batchPath` with `currentDir` as its current directory, its text read in
// the machine's OEM code page as the command interpreter reads it. Each executed
// command is recorded in the journal ("batch> del ..."). A command it does not know, or a
// loop that does not end within a generous number of steps, is recorded and stops the batch.
void RunBatchFile(SimMachine& machine, const std::string& batchPath, const std::string& currentDir);

// What happens on the machine after the simulated program has ended: its file is no longer
// locked, and the batch files it started hidden run in the order they were started.
void FinishProgram(SimMachine& machine);

}  // namespace setup::sim
