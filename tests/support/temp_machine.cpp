/*
 * Gives each test its own simulated machine folder under the host's temporary directory. The
 * constructor creates the folder, writes a machine there with SimMachine::Create and opens it. The
 * destructor closes the machine and removes the folder unless SETUP_KEEP_MACHINES is set.
 * HostPath, PutFile and GetFile resolve Windows paths through the open machine's path rules, so
 * machine_ must be open. Restart reopens the same folder, dropping state held only in the open
 * SimMachine.
 */
#include "temp_machine.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace setup::test {

namespace fs = std::filesystem;

namespace {
// mkdtemp replaces XXXXXX with a unique name and creates the folder; a failure throws.
fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "setup-machine-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
}  // namespace

TempMachine::TempMachine() : TempMachine(sim::MachineDescription{}) {}

TempMachine::TempMachine(const sim::MachineDescription& description) : dir_(MakeTempDir()) {
  sim::MachineDescription d = description;
  // A description without a D: gets dir_/medium as D:; a D: given in the description is kept.
  if (d.drives.find('D') == d.drives.end()) d.drives['D'] = dir_ / "medium";
  sim::SimMachine::Create(dir_, d);
  machine_ = std::make_unique<sim::SimMachine>(dir_);
}

TempMachine::~TempMachine() {
  // The machine is closed before its folder is removed; removal errors go into ec, so the
  // destructor does not throw.
  machine_.reset();
  if (!std::getenv("SETUP_KEEP_MACHINES")) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

void TempMachine::Restart() {
  // The old machine is destroyed before the new one opens the folder, so the two never have it
  // open at once.
  machine_.reset();
  machine_ = std::make_unique<sim::SimMachine>(dir_);
}

fs::path TempMachine::HostPath(const std::string& windowsPath) const {
  // A relative path is resolved against the machine's current directory first; a path on a drive
  // the machine lacks throws.
  const std::string full = machine_->paths().Normalize(windowsPath, machine_->currentDir);
  const auto host = machine_->paths().ToHost(full);
  if (!host) throw std::runtime_error("no such drive: " + windowsPath);
  return *host;
}

void TempMachine::PutFile(const std::string& windowsPath, std::string_view bytes) {
  const fs::path host = HostPath(windowsPath);
  fs::create_directories(host.parent_path());
  // trunc replaces an existing file whole.
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checked after the write, so a failed open and a failed write both throw.
  if (!out) throw std::runtime_error("cannot write " + host.string());
}

std::string TempMachine::GetFile(const std::string& windowsPath) const {
  const fs::path host = HostPath(windowsPath);
  std::ifstream in(host, std::ios::binary);
  if (!in) throw std::runtime_error("missing file " + windowsPath);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Only the version is set, with its fourth field 0; every other field keeps MachineDescription's
// defaults.
sim::MachineDescription DescriptionFor(std::uint32_t platformId, std::uint32_t major,
                                       std::uint32_t minor, const std::string& servicePack) {
  sim::MachineDescription d;
  d.version = OsVersion{platformId, major, minor, 0, servicePack};
  return d;
}

}  // namespace setup::test
