// The result of setup-medium verify as people and programs read it: a table per run, or one
// JSON document.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "medium/verify_run.h"

namespace setup::medium {

// "fault", "warning", "by design".
const char* VerdictName(Verdict verdict);

// The line that heads a run: the system, the user, where it installed, the exit codes, the
// time and whether it was clean.
std::string RunHeadline(const VerifyRun& run);

// Per run its headline and a table of its findings (verdict, what, where, finding), then a
// summary line.
void WriteVerifyText(std::ostream& out, const std::string& source,
                     const std::vector<VerifyRun>& runs);

// {"source": ..., "clean": bool, "runs": [{"os", "system", "user", "installExit",
// "uninstallExit", "targetDir", "seconds", "clean", "findings": [{"verdict", "what", "where",
// "message"}]}]}; an exit code of a run that did not end is null.
void WriteVerifyJson(std::ostream& out, const std::string& source,
                     const std::vector<VerifyRun>& runs);

}  // namespace setup::medium
