/*
 * Parses the verify command line into a VerifyRequest, runs every system-and-user pair through
 * VerifyOnce inside a temporary folder, and writes the runs as text or JSON. VerifyCommand fills
 * the request through TakeVerifyList and asks the file system whether the source is a folder or a
 * packed program. It then calls RunVerify, which holds the ScratchFolder for exactly as long as
 * the runs take. Progress goes to the error stream, so the report on `out` stays machine-readable
 * with --json.
 */
#include "medium/verify_command.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "medium/commands.h"
#include "medium/verify_report.h"

namespace setup::medium {

namespace {

namespace fs = std::filesystem;

constexpr const char* kVerifyUsage =
    "Usage: setup-medium verify MEDIUM_DIR|PACKED.exe [--os LIST] [--user LIST] [--json]\n"
    "  --os    systems, separated by commas (default xp,7,10,11; also xp-en, 2000, nt4, me,\n"
    "          98se, 98, 95)\n"
    "  --user  administrator, standard, foreign (default all three)\n";

// Prints the problem and the usage text and returns the usage exit code, so callers can return its
// result directly.
int VerifyUsage(std::ostream& err, const std::string& problem) {
  err << "setup-medium verify: " << problem << "\n" << kVerifyUsage;
  return kExitUsage;
}

// Empty items are skipped, so "xp,,7" gives two items and "," gives none, which the caller reports
// as a missing list.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// A folder of our own for the machines, removed with everything in it when the verify ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer that
    // ends in exactly those six characters.
    std::string pattern = (fs::temp_directory_path() / "setup-medium-verify-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    // SETUP_KEEP_MACHINES=1 keeps the machines for a look, as the tests do.
    if (std::getenv("SETUP_KEEP_MACHINES")) return;
    std::error_code ec;
    // The error-code form keeps the destructor from throwing when the removal fails.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

bool TakeVerifyList(const std::string& option, const std::string& list, VerifyRequest& request,
                    std::string& problem) {
  const std::vector<std::string> items = SplitList(list);
  if (items.empty()) {
    problem = option + " needs a list";
    return false;
  }
  if (option == "--os") {
    for (const std::string& os : items) {
      if (!IsVerifySystem(os)) {
        problem = "unknown system \"" + os + "\"";
        return false;
      }
    }
    // The systems are replaced only after every name has passed, and a later --os replaces an
    // earlier one.
    request.systems = items;
    return true;
  }
  // Any option other than --os is handled as --user here; the defaults are cleared first, so the
  // list given replaces all three kinds.
  request.users.clear();
  for (const std::string& name : items) {
    VerifyUser user;
    if (!VerifyUserNamed(name, user)) {
      problem = "unknown user \"" + name + "\"";
      return false;
    }
    request.users.push_back(user);
  }
  return true;
}

std::vector<VerifyRun> RunVerify(const VerifyRequest& request, std::ostream& progress) {
  const ScratchFolder scratch;
  std::vector<VerifyRun> runs;
  // Used only for the progress counter, e.g. 4 systems by 3 users gives "[1/12]" to "[12/12]".
  const std::size_t total = request.systems.size() * request.users.size();
  for (const std::string& os : request.systems) {
    for (const VerifyUser user : request.users) {
      // The flush shows the starting line while the run is still going; its verdict is appended to
      // the same line when the run ends.
      progress << "verify [" << runs.size() + 1 << '/' << total << "] " << SystemTitle(os) << ", "
               << VerifyUserName(user) << " user ..." << std::flush;
      // Each run gets its own subfolder named by its index, taken before push_back, so the first
      // run uses "0", the second "1".
      runs.push_back(
          VerifyOnce(request.source, os, user, scratch.path() / std::to_string(runs.size())));
      progress << ' ' << (runs.back().Clean() ? "clean" : "FAULTS") << '\n';
    }
  }
  return runs;
}

int VerifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  VerifyRequest request;
  std::string source;
  bool json = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      json = true;
    } else if (a == "--os" || a == "--user") {
      // An option given as the last argument has no list to take.
      if (i + 1 == args.size()) return VerifyUsage(err, a + " needs a list");
      std::string problem;
      // The ++i consumes the list so that the loop does not take it as the source.
      if (!TakeVerifyList(a, args[++i], request, problem)) return VerifyUsage(err, problem);
    } else if (a.starts_with("-") || !source.empty()) {
      return VerifyUsage(err, "unexpected argument \"" + a + "\"");
    } else {
      source = a;
    }
  }
  if (source.empty()) return VerifyUsage(err, "the medium's folder or packed program is missing");
  std::error_code ec;
  // With the error code a missing or unreadable path does not throw; it fails both tests and ends
  // in the usage error.
  if (fs::is_directory(source, ec)) {
    request.source = {source, false};
  } else if (fs::is_regular_file(source, ec)) {
    request.source = {source, true};
  } else {
    return VerifyUsage(err, "\"" + source + "\" is neither a folder nor a file");
  }
  // Progress goes to `err`, so `out` holds only the report.
  const std::vector<VerifyRun> runs = RunVerify(request, err);
  if (json) {
    WriteVerifyJson(out, source, runs);
  } else {
    WriteVerifyText(out, source, runs);
  }
  // Exit code from the runs themselves, independent of the format chosen for the report.
  const bool clean =
      std::all_of(runs.begin(), runs.end(), [](const VerifyRun& r) { return r.Clean(); });
  return clean ? kExitOk : kExitFindings;
}

}  // namespace setup::medium
