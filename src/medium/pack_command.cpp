#include "medium/pack_command.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "medium/code_signing.h"
#include "medium/commands.h"
#include "medium/medium_check.h"
#include "medium/pack_files.h"
#include "medium/report.h"
#include "medium/setup_program_file.h"
#include "medium/verify_command.h"
#include "medium/verify_report.h"
#include "packed/pack_writer.h"

namespace setup::medium {

namespace {

namespace fs = std::filesystem;

int PackUsage(std::ostream& err, const std::string& problem) {
  err << "setup-medium pack: " << problem << "\n"
      << "Usage: setup-medium pack MEDIUM_DIR OUT.exe [--verify [--os LIST] [--user LIST]]\n"
         "                          [--sign PFX --password-file FILE]\n";
  return kExitUsage;
}

int Failed(std::ostream& err, const std::string& problem) {
  err << "setup-medium pack: " << problem << "\n";
  return kExitFindings;
}

// A file of our own beside `out`, removed again however the command ends.
class ScratchFile {
 public:
  explicit ScratchFile(fs::path path) : path_(std::move(path)) {}
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

int PackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> positional;
  fs::path pfx;
  fs::path passwordFile;
  bool verify = false;
  VerifyRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--verify") {
      verify = true;
    } else if (a == "--os" || a == "--user") {
      std::string problem;
      if (i + 1 == args.size()) return PackUsage(err, a + " needs a list");
      if (!TakeVerifyList(a, args[++i], request, problem)) return PackUsage(err, problem);
      verify = true;
    } else if (a == "--sign" || a == "--password-file") {
      if (i + 1 == args.size()) return PackUsage(err, a + " needs a value");
      (a == "--sign" ? pfx : passwordFile) = args[++i];
    } else if (a.starts_with("-")) {
      return PackUsage(err, "unknown option \"" + a + "\"");
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return PackUsage(err, "expected MEDIUM_DIR and OUT.exe");
  if (pfx.empty() != passwordFile.empty()) {
    return PackUsage(err, "--sign and --password-file go together");
  }
  const fs::path dir = positional[0];
  const fs::path target = positional[1];
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return PackUsage(err, "\"" + positional[0] + "\" is no folder");
  if (fs::is_directory(target, ec)) {
    return PackUsage(err, "\"" + positional[1] + "\" is a folder, not a program file");
  }
  for (const fs::path& p : {pfx, passwordFile}) {
    if (!p.empty() && !fs::is_regular_file(p, ec)) return Failed(err, "no file " + p.string());
  }

  // A medium that would not install is not packed either.
  const std::vector<Finding> findings = CheckMedium(dir);
  if (!findings.empty()) WriteFindingsText(err, positional[0], findings);
  if (CountErrors(findings) > 0) return Failed(err, "the medium has errors; nothing written");
  // Installed and uninstalled on the simulated machines first, when asked: a medium that does
  // not come off cleanly is not packed.
  if (verify) {
    request.source = {dir, false};
    const std::vector<VerifyRun> runs = RunVerify(request, err);
    const auto faulty =
        std::find_if(runs.begin(), runs.end(), [](const VerifyRun& r) { return !r.Clean(); });
    if (faulty != runs.end()) {
      WriteVerifyText(err, positional[0], runs);
      return Failed(err, "the medium did not install and uninstall cleanly; nothing written");
    }
  }

  const PackSelection selection = SelectPackFiles(dir);
  if (selection.setupExe.empty()) return Failed(err, "the medium has no Setup.exe");
  // The check above refuses a medium whose Setup.exe is no Setup program; the file is read
  // again here, as the one that is packed.
  const pe::SetupProgramCheck setup = CheckSetupProgramFile(selection.setupExe);
  if (!setup.ok) {
    return Failed(err, selection.setupExe.string() + ": " + setup.problem + "; nothing written");
  }
  for (const std::string& name : selection.missing) {
    err << "setup-medium pack: " << name << " is not on the medium and not packed\n";
  }

  if (pfx.empty()) {
    const std::string error = pack::WritePack(selection.setupExe, selection.files, target);
    if (!error.empty()) return Failed(err, error);
  } else {
    // Packed beside the target, signed into another file beside it, renamed into place: a
    // failure at any step leaves no program at `target` that is not what was asked for.
    ScratchFile unsigned_(fs::path(target).concat(".unsigned"));
    ScratchFile signed_(fs::path(target).concat(".signed"));
    std::string error = pack::WritePack(selection.setupExe, selection.files, unsigned_.path());
    if (error.empty()) error = SignProgram(unsigned_.path(), signed_.path(), pfx, passwordFile);
    if (error.empty()) {
      fs::rename(signed_.path(), target, ec);
      if (ec) error = "cannot write " + target.string() + ": " + ec.message();
    }
    if (!error.empty()) return Failed(err, error);
  }

  out << target.string() << ": Setup.exe (" << pe::DescribeSetupProgram(setup) << ") and "
      << selection.files.size() << " files, " << fs::file_size(target, ec) << " bytes"
      << (pfx.empty() ? "" : ", signed") << "\n";
  return kExitOk;
}

}  // namespace setup::medium
