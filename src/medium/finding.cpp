/*
 * Orders findings by line with a stable sort and counts them by severity.
 */
#include "medium/finding.h"

#include <algorithm>

namespace setup::medium {

void SortFindings(std::vector<Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

int CountErrors(const std::vector<Finding>& findings) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
    return f.severity == Severity::kError;
  }));
}

int CountWarnings(const std::vector<Finding>& findings) {
  // Severity has only two values, so every finding that is not an error is a warning.
  return static_cast<int>(findings.size()) - CountErrors(findings);
}

}  // namespace setup::medium
