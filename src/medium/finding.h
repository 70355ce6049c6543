// What the medium check reports: one problem of a medium, at a line of a file when it has one.
#pragma once

#include <string>
#include <vector>

namespace setup::medium {

enum class Severity { kError, kWarning };

struct Finding {
  std::string file;  // relative to the medium folder: "Setup.lst", "Setup.exe"
  int line = 0;      // counted from 1; 0 when the finding concerns the file as a whole
  Severity severity = Severity::kError;
  std::string message;  // English, UTF-8; values from the medium quoted as they are
};

// Orders findings for reading: the whole-file ones first, then by line; findings of one line
// keep the order in which they were found.
void SortFindings(std::vector<Finding>& findings);

int CountErrors(const std::vector<Finding>& findings);
int CountWarnings(const std::vector<Finding>& findings);

}  // namespace setup::medium
