/*
 * Formats VerifyRun results for people and programs. WriteVerifyText prints each run's headline
 * from RunHeadline, a column table of its findings and a summary line. WriteVerifyJson writes the
 * same data as one JSON document, with its strings escaped by JsonString. Both decide cleanness
 * through VerifyRun::Clean, and both take the readable names from SystemTitle and VerifyUserName.
 */
#include "medium/verify_report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "medium/json_text.h"

namespace setup::medium {

namespace {

// Columns are padded by characters, not bytes: the paths are UTF-8.
std::size_t Width(const std::string& s) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so an "é" stored in two
  // bytes counts as one.
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& s, std::size_t width) {
  const std::size_t w = Width(s);
  // A text at or over the width still gets one space, so columns never touch; e.g. Pad("fault",
  // 10) adds five spaces.
  return w >= width ? s + " " : s + std::string(width - w, ' ');
}

std::string ExitText(int code) {
  // Checked first; any other negative code reads as a program that did not end.
  if (code == VerifyRun::kNotRun) return "not run";
  return code < 0 ? "did not end" : "exit " + std::to_string(code);
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

bool AllClean(const std::vector<VerifyRun>& runs) {
  return std::all_of(runs.begin(), runs.end(), [](const VerifyRun& r) { return r.Clean(); });
}

}  // namespace

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kFault:
      return "fault";
    case Verdict::kWarning:
      return "warning";
    case Verdict::kByDesign:
      return "by design";
  }
  // Reached only for a value outside the enumerators, which is then shown as a fault.
  return "fault";
}

std::string RunHeadline(const VerifyRun& run) {
  std::string line = SystemTitle(run.os) + ", " + VerifyUserName(run.user) + " user: install " +
                     ExitText(run.installExit);
  if (!run.targetDir.empty()) line += " into " + run.targetDir;
  line += ", uninstall " + ExitText(run.uninstallExit) + ", " + Seconds(run.seconds) + ": ";
  // Only faults are counted, so a run made unclean by its exit codes alone shows "0 faults".
  const auto faults =
      std::count_if(run.findings.begin(), run.findings.end(),
                    [](const VerifyFinding& f) { return f.verdict == Verdict::kFault; });
  return line +
         (run.Clean() ? "clean" : std::to_string(faults) + (faults == 1 ? " fault" : " faults"));
}

void WriteVerifyText(std::ostream& out, const std::string& source,
                     const std::vector<VerifyRun>& runs) {
  for (const VerifyRun& run : runs) {
    out << RunHeadline(run) << '\n';
    // A run without findings shows only its headline.
    if (run.findings.empty()) continue;
    // The minimum widths fit the headers "What" and "Where"; the verdict column is fixed at 10,
    // which holds "by design" plus a space.
    std::size_t whatWidth = 4, whereWidth = 5;
    for (const VerifyFinding& f : run.findings) {
      whatWidth = std::max(whatWidth, Width(f.what));
      whereWidth = std::max(whereWidth, Width(f.where));
    }
    // Each column is its widest text plus one space, so every row lines up under the headers.
    out << "  " << Pad("Verdict", 10) << Pad("What", whatWidth + 1) << Pad("Where", whereWidth + 1)
        << "Finding\n";
    for (const VerifyFinding& f : run.findings) {
      out << "  " << Pad(VerdictName(f.verdict), 10) << Pad(f.what, whatWidth + 1)
          << Pad(f.where, whereWidth + 1) << f.message << '\n';
    }
  }
  const auto clean =
      std::count_if(runs.begin(), runs.end(), [](const VerifyRun& r) { return r.Clean(); });
  // e.g. 4 runs with 3 clean gives "SOURCE: 4 runs, 3 clean, 1 with faults"; when all are clean
  // the last part is left out.
  out << source << ": " << runs.size() << (runs.size() == 1 ? " run, " : " runs, ") << clean
      << " clean"
      << (AllClean(runs) ? "" : ", " + std::to_string(runs.size() - clean) + " with faults")
      << '\n';
}

void WriteVerifyJson(std::ostream& out, const std::string& source,
                     const std::vector<VerifyRun>& runs) {
  // Any negative exit code becomes JSON null.
  const auto code = [](int c) { return c < 0 ? std::string("null") : std::to_string(c); };
  out << "{\"source\": " << JsonString(source)
      << ", \"clean\": " << (AllClean(runs) ? "true" : "false") << ", \"runs\": [";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const VerifyRun& r = runs[i];
    // The separator goes before each item, so no comma follows the last one.
    out << (i == 0 ? "\n  " : ",\n  ") << "{\"os\": " << JsonString(r.os)
        << ", \"system\": " << JsonString(SystemTitle(r.os))
        << ", \"user\": " << JsonString(VerifyUserName(r.user))
        << ", \"installExit\": " << code(r.installExit)
        << ", \"uninstallExit\": " << code(r.uninstallExit)
        << ", \"targetDir\": " << JsonString(r.targetDir) << ", \"seconds\": " << r.seconds
        << ", \"clean\": " << (r.Clean() ? "true" : "false") << ", \"findings\": [";
    for (std::size_t j = 0; j < r.findings.size(); ++j) {
      const VerifyFinding& f = r.findings[j];
      out << (j == 0 ? "\n    " : ",\n    ") << "{\"verdict\": \"" << VerdictName(f.verdict)
          << "\", \"what\": " << JsonString(f.what) << ", \"where\": " << JsonString(f.where)
          << ", \"message\": " << JsonString(f.message) << "}";
    }
    // An empty findings list closes on the same line, as "[]}".
    out << (r.findings.empty() ? "]}" : "\n  ]}");
  }
  out << (runs.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace setup::medium
