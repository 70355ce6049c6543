// A whole installation and a whole uninstallation with one file-system or registry operation
// failing, for every operation of every kind in turn and every way of answering the questions
// that follow: whatever fails, the run ends, nothing but the installation's own files and its
// uninstall entry may change, every file it leaves is whole (a medium file's bytes under its
// installed name), nothing else stays, a batch file is started only when whole, and the log
// names only files that are there in full.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reliability/demo_medium.h"
#include "support/faulty_file_system.h"
#include "support/faulty_registry.h"
#include "sys/text_case.h"

namespace setup::test {
namespace {

using Op = FaultyFileSystem::Op;
using RegOp = FaultyRegistry::Op;

constexpr Op kAllOps[] = {Op::kCreate, Op::kWrite,   Op::kFlush, Op::kClose, Op::kRename,
                          Op::kDelete, Op::kMakeDir, Op::kCopy,  Op::kOpen,  Op::kAttributes};
static_assert(std::size(kAllOps) == FaultyFileSystem::kOpKinds);
constexpr RegOp kAllRegOps[] = {RegOp::kOpen, RegOp::kCreate, RegOp::kWrite, RegOp::kDelete};

// The one failure of a run: a file-system or a registry operation, the k-th of its kind.
struct Fault {
  bool registry = false;
  int op = 0;
  int k = 0;
  std::string Name() const {
    return std::string(registry ? FaultyRegistry::OpName(static_cast<RegOp>(op))
                                : FaultyFileSystem::OpName(static_cast<Op>(op))) +
           " #" + std::to_string(k);
  }
};

// The registry's keys with their value lines, by upper-case name, from the machine's registry
// file; the program's uninstall entry and the counts of the shared files (which hold only the
// counts of the library the demo puts into the Windows directory) are left out, since a run may
// change them.
std::map<std::string, std::string> RegistryOutsideTheEntry(const std::filesystem::path& dir) {
  std::ifstream in(dir / "registry.txt", std::ios::binary);
  std::map<std::string, std::string> keys;
  std::string* key = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("[")) {
      const std::string name = UpperAscii(line);
      const bool own = name.find("\\CURRENTVERSION\\UNINSTALL\\DEMO") != std::string::npos ||
                       name.find("\\CURRENTVERSION\\SHAREDDLLS]") != std::string::npos;
      key = own ? nullptr : &keys[name];
    } else if (key && !line.empty()) {
      *key += line + "\n";
    }
  }
  return keys;
}

// What differs outside the uninstall entry: a key changed or gone, or a new key with values.
// A new empty key is the entry's parent, made with it.
std::vector<std::string> RegistryChanges(const std::map<std::string, std::string>& before,
                                         const std::map<std::string, std::string>& after) {
  std::vector<std::string> changes;
  for (const auto& [name, values] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != values) changes.push_back("registry: " + name);
  }
  for (const auto& [name, values] : after) {
    if (!before.count(name) && !values.empty()) changes.push_back("registry: new " + name);
  }
  return changes;
}

// Passes everything to the machine's shell, and looks at each batch file as it is started: it
// must be whole, ending with the line that deletes the batch file itself.
class WatchingShell final : public Shell {
 public:
  WatchingShell(Shell& base, FileSystem& files) : base_(base), files_(files) {}
  std::vector<std::string> faults;

  std::string SpecialFolderPath(SpecialFolder f) override { return base_.SpecialFolderPath(f); }
  bool WriteShortcut(const ShortcutRequest& s) override { return base_.WriteShortcut(s); }
  void NotifyFolderChanged(const std::string& f) override { base_.NotifyFolderChanged(f); }
  void OpenFile(const std::string& f, const std::string& d) override { base_.OpenFile(f, d); }
  bool StartHidden(const std::string& commandLine) override {
    // The batch file's path, quoted or not.
    std::string batch = commandLine;
    if (batch.size() >= 2 && batch.front() == '"' && batch.back() == '"') {
      batch = batch.substr(1, batch.size() - 2);
    }
    std::string text;
    if (auto file = files_.OpenForRead(batch)) {
      char buffer[4096];
      for (std::int64_t n; (n = file->Read(buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
      }
    }
    if (!text.ends_with("del \"" + batch + "\"\r\n")) {
      faults.push_back("batch started unfinished: " + batch);
    }
    return base_.StartHidden(commandLine);
  }
  void Beep() override { base_.Beep(); }

 private:
  Shell& base_;
  FileSystem& files_;
};

struct Outcome {
  std::string ended;  // "" when the program ended by itself
  std::vector<std::string> faults;
  int attempts[FaultyFileSystem::kOpKinds] = {};
  int registryAttempts[FaultyRegistry::kOpKinds] = {};
  bool injected = false;
};

// One run of `program` on a copy of `base` with `fault`.
Outcome RunWithFault(const MachineDir& base, const DemoMedium& medium, const std::string& program,
                     const std::vector<std::string>& arguments, PolicyUser user, Fault fault,
                     bool uninstall) {
  MachineDir dir(base);
  auto machine = dir.Open(program, arguments);
  // The uninstaller may remove what the log names; the installer may only write it.
  ChangeRules rules = InstallationArea(*machine, LoggedFiles(*machine));
  rules.mayDelete = uninstall;
  const DriveSnapshot before = SnapshotDrive(dir.dir());
  const auto registryBefore = RegistryOutsideTheEntry(dir.dir());

  Platform& real = machine->platform();
  FaultyFileSystem faulty(real.files);
  FaultyRegistry faultyRegistry(real.registry);
  if (fault.registry) {
    faultyRegistry.FailNth(static_cast<RegOp>(fault.op), fault.k);
  } else {
    faulty.FailNth(static_cast<Op>(fault.op), fault.k);
  }
  WatchingShell shell(real.shell, real.files);
  Platform platform{faulty, faultyRegistry, real.system, shell, real.ui};
  Outcome out;
  out.ended = RunProgram(*machine, platform, user);
  for (Op o : kAllOps) out.attempts[static_cast<int>(o)] = faulty.Attempts(o);
  for (RegOp o : kAllRegOps) {
    out.registryAttempts[static_cast<int>(o)] = faultyRegistry.Attempts(o);
  }
  out.injected = fault.registry ? faultyRegistry.Failed() : faulty.Failed();
  out.faults = RegistryChanges(registryBefore, RegistryOutsideTheEntry(dir.dir()));
  if (!uninstall) rules = InstallationArea(*machine, LoggedFiles(*machine));
  rules.mayDelete = uninstall;
  const std::vector<std::string> files = CheckRun(*machine, before, medium, rules);
  out.faults.insert(out.faults.end(), files.begin(), files.end());
  out.faults.insert(out.faults.end(), shell.faults.begin(), shell.faults.end());
  return out;
}

std::string Describe(const Outcome& o) {
  std::string text = o.ended;
  for (const std::string& f : o.faults) text += "\n  " + f;
  return text;
}

struct AnswerPath {
  const char* name;
  const char* answer;               // to every message box that offers it
  std::vector<std::string> clicks;  // in the windows, in turn
};

// Walks the failure through every operation of a clean run (of the file system or of the
// registry), for each answer path.
void WalkFaults(const MachineDir& base, const DemoMedium& medium, const std::string& program,
                const std::vector<std::string>& arguments, const std::vector<AnswerPath>& paths,
                bool registry, bool uninstall) {
  for (const AnswerPath& path : paths) {
    const Outcome clean = RunWithFault(base, medium, program, arguments,
                                       PolicyUser(path.answer, path.clicks), Fault{}, uninstall);
    ASSERT_EQ(Describe(clean), "") << path.name << ": the run without a fault";
    std::vector<Fault> faults;
    const int kinds = registry ? FaultyRegistry::kOpKinds : FaultyFileSystem::kOpKinds;
    for (int op = 0; op < kinds; ++op) {
      const int count = registry ? clean.registryAttempts[op] : clean.attempts[op];
      for (int k = 1; k <= count; ++k) faults.push_back({registry, op, k});
    }
    ASSERT_FALSE(faults.empty()) << path.name;
    std::printf("%s: %zu failures, one at a time\n", path.name, faults.size());
    for (const Fault& fault : faults) {
      // SETUP_FAULT="create #45" repeats one failure, in every answer path.
      const char* only = std::getenv("SETUP_FAULT");
      if (only && fault.Name() != only) continue;
      const Outcome o = RunWithFault(base, medium, program, arguments,
                                     PolicyUser(path.answer, path.clicks), fault, uninstall);
      EXPECT_TRUE(o.injected) << path.name << ": " << fault.Name();
      EXPECT_EQ(Describe(o), "") << path.name << ": " << fault.Name() << " failing";
    }
  }
}

// A failed copy asks whether to try again: "Ja" tries once more, "Nein" skips the file,
// "Abbrechen" ends the program at once. A target directory that cannot be made stops the
// unattended run at the directory page, where the user goes on with "Fertig".
const std::vector<AnswerPath> kInstallPaths{
    {"retry", "Ja", {"Fertig"}}, {"skip", "Nein", {"Fertig"}}, {"cancel", "Abbrechen", {"Fertig"}}};
// The uninstaller is confirmed, and then the program folder is deleted or kept.
const std::vector<AnswerPath> kUninstallPaths{{"delete the folder", "Ja", {"Weiter >>", "Button1"}},
                                              {"keep the folder", "Ja", {"Weiter >>", "Button2"}}};
const std::string kUninstaller = std::string(kProgramDir) + "\\Uninstal.exe";

class Faults : public ::testing::TestWithParam<bool> {
 protected:
  // Installed once without a fault; every uninstallation starts from a copy of that machine.
  const MachineDir& Installed() {
    if (!installed_) {
      installed_ = std::make_unique<MachineDir>(fresh);
      auto machine = installed_->Open("D:\\Setup.exe", {"/s"});
      PolicyUser user("Ja", {});
      EXPECT_EQ(RunProgram(*machine, machine->platform(), user), "");
      EXPECT_FALSE(LoggedFiles(*machine).empty());
    }
    return *installed_;
  }

  DemoMedium medium = MakeDemoMedium();
  MachineDir fresh{medium};
  std::unique_ptr<MachineDir> installed_;
};

TEST_P(Faults, UnattendedInstallationSurvivesEveryFailure) {
  WalkFaults(fresh, medium, "D:\\Setup.exe", {"/s"}, kInstallPaths, GetParam(), false);
}

TEST_P(Faults, UninstallationSurvivesEveryFailure) {
  WalkFaults(Installed(), medium, kUninstaller, {}, kUninstallPaths, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Reliability, Faults, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Registry" : "FileSystem"; });

}  // namespace
}  // namespace setup::test
