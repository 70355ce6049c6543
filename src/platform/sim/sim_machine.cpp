#include "platform/sim/sim_machine.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/sim/replace_host_file.h"
#include "platform/sim/restart_operations.h"
#include "platform/sim/shell_folders.h"
#include "platform/sim/sim_file_system.h"
#include "platform/sim/sim_registry.h"
#include "platform/sim/sim_shell.h"
#include "platform/sim/sim_system.h"
#include "platform/sim/ui/sim_ui.h"
#include "platform/sim/wow64_view.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/text_case.h"

namespace setup::sim {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDescriptionFile = "machine.ini";
constexpr const char* kRegistryFile = "registry.txt";
constexpr const char* kAttributesFile = "attributes.txt";

MachineDescription LoadFrom(const fs::path& dir) {
  return LoadMachineDescription(dir / kDescriptionFile);
}

}  // namespace

namespace {

// What 64-bit Windows has beside a 32-bit one: the system folder of the 32-bit programs, their
// program-files folder, and where the registry's view for them (below Software\WOW6432Node)
// names the program folders. XP names the program folders in the system's language, Vista and later
// in English.
template <typename MakeAll>
void Create64BitParts(SimMachine& machine, MakeAll makeAll) {
  const MachineDescription& d = machine.description();
  const std::string windows = Cp1252ToUtf8(d.windowsDir);
  makeAll(windows + "\\System32");
  makeAll(windows + "\\SysWOW64");
  const std::string programs = d.version.major >= 6 ? "C:\\Program Files" : "C:\\Programme";
  const std::string programs32 = programs + " (x86)";
  makeAll(programs);
  makeAll(programs32);

  RegistryStore& reg = machine.registry();
  const std::string wow = "Software\\WOW6432Node";
  const std::string currentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
  const auto setFolders = [&](const std::string& key, const std::string& own) {
    reg.CreateKey(RegistryRoot::kLocalMachine, key);
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"ProgramFilesDir", own},
                                      {"ProgramFilesDir (x86)", programs32},
                                      {"ProgramW6432Dir", programs}}) {
      reg.SetValue(RegistryRoot::kLocalMachine, key, name, {RegistryType::kString, value, 0});
    }
  };
  setFolders(currentVersion, programs);
  setFolders(wow + "\\Microsoft\\Windows\\CurrentVersion", programs32);
  reg.Save();
}

}  // namespace

void SimMachine::Create(const fs::path& dir, const MachineDescription& d) {
  fs::create_directories(dir / "drive_c");
  for (const auto& [letter, host] : d.drives) fs::create_directories(host);
  SaveMachineDescription(d, dir / kDescriptionFile);
  SimMachine machine(dir);
  // The folders as Windows holds them, in UTF-8.
  auto makeAll = [&](const std::string& path) {
    const std::string full = machine.paths().Normalize(path, "C:\\");
    if (const auto host = machine.paths().ToHostUnicode(full)) fs::create_directories(*host);
  };
  makeAll(Cp1252ToUtf8(d.windowsDir));
  makeAll(d.tempDir);
  makeAll(ExtractFilePath(d.programPath));
  if (d.version.platformId == 2) {
    // The profile list, and the shell folders of the user and of all users.
    RegistryStore& reg = machine.registry();
    // A key of HKEY_LOCAL_MACHINE\Software, on 64-bit Windows in both views of the registry.
    const auto setMachineValue = [&](const std::string& key, const std::string& name,
                                     const RegistryValue& value) {
      for (const std::string& view :
           d.windows64
               ? std::vector<std::string>{key, RedirectedKey(RegistryRoot::kLocalMachine, key)}
               : std::vector<std::string>{key}) {
        reg.CreateKey(RegistryRoot::kLocalMachine, view);
        reg.SetValue(RegistryRoot::kLocalMachine, view, name, value);
      }
    };
    const std::string key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
    std::string profiles =
        ExtractFilePath(Utf8ToCp1252(ShellFolderPath(d, SpecialFolder::kProfile)));
    if (profiles.size() > 3 && profiles.back() == '\\') profiles.pop_back();
    if (profiles.size() >= 2 && profiles[1] == ':') profiles = "%SystemDrive%" + profiles.substr(2);
    setMachineValue(key, "ProfilesDirectory", {RegistryType::kExpandString, profiles, 0});
    // Where the shell keeps the other folders of the user and of all users, as Windows records
    // them; the folders themselves are made when something is put there.
    const std::string shellFolders =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    for (const RegisteredShellFolder& f : RegisteredShellFolders(d)) {
      const RegistryValue path{RegistryType::kString, Utf8ToCp1252(f.path), 0};
      if (f.common) {
        setMachineValue(shellFolders, f.name, path);
      } else {
        reg.CreateKey(RegistryRoot::kCurrentUser, shellFolders);
        reg.SetValue(RegistryRoot::kCurrentUser, shellFolders, f.name, path);
      }
    }
    reg.Save();
    for (const SpecialFolder folder : ShellFolderList()) makeAll(ShellFolderPath(d, folder));
  }
  if (d.windows64) Create64BitParts(machine, makeAll);
}

SimMachine::SimMachine(fs::path dir)
    : dir_(std::move(dir)),
      description_(LoadFrom(dir_)),
      shortNames_(description_.shortNames),
      paths_(dir_, description_.drives, &shortNames_),
      registry_(dir_ / kRegistryFile),
      journal_(dir_ / "journal.txt"),
      files_(std::make_unique<SimFileSystem>(*this)),
      registryApi_(std::make_unique<SimRegistry>(*this)),
      system_(std::make_unique<SimSystem>(*this)),
      shell_(std::make_unique<SimShell>(*this)),
      ui_(std::make_unique<SimUi>(*this)),
      platform_{*files_, *registryApi_, *system_, *shell_, *ui_} {
  // The window code's timers arrive through the screen.
  messages = ui_.get();
  tick = description_.startTick;
  // The program starts in its own folder; one the program cannot name leaves it none, so a
  // relative path leads nowhere rather than somewhere else.
  const auto given = shortNames_.HandOver(description_.programPath);
  const std::string program = given ? paths_.Normalize(*given, "C:\\") : std::string();
  currentDir = given && program.empty() ? "C:\\" : ExtractFilePath(program);
  if (currentDir.size() > 3 && currentDir.back() == '\\') currentDir.pop_back();
  std::ifstream in(dir_ / kAttributesFile);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    attributes_[line.substr(tab + 1)] =
        static_cast<std::uint32_t>(std::stoul(line.substr(0, tab), nullptr, 16));
  }
  // A running program's file cannot be written or deleted until the program has ended.
  if (const auto host = paths_.ToHost(program)) locked_.insert(host->string());
  // Nor can the files another program holds open.
  for (const std::string& file : description_.filesInUse) {
    if (const auto host = paths_.ToHost(paths_.Normalize(file, "C:\\"))) {
      locked_.insert(host->string());
    }
  }
}

SimMachine::~SimMachine() = default;

std::optional<std::string> SimMachine::HandOver(const std::string& path, std::size_t longest) {
  // Counted as Windows counts it, one unit a character (UTF-16 and CP1252 alike for these).
  if (Utf8ToCp1252(path).size() > longest) {
    if (noticed_.insert(path).second) notices_.push_back({path, "", true});
    return std::nullopt;
  }
  std::optional<std::string> given = shortNames_.HandOver(path);
  if ((!given || Cp1252ToUtf8(*given) != path) && noticed_.insert(path).second) {
    notices_.push_back({path, given.value_or("")});
  }
  return given;
}

std::vector<PathNotice> SimMachine::TakePathNotices() {
  std::vector<PathNotice> taken;
  taken.swap(notices_);
  return taken;
}

bool SimMachine::MayWriteProtected() const {
  return description_.version.platformId != 2 || description_.administrator;
}

bool SimMachine::IsProtected(const std::string& normalizedPath) const {
  const std::string path = UpperCp1252(normalizedPath);
  for (const auto& dir : description_.protectedDirs) {
    const std::string root = UpperCp1252(paths_.Normalize(dir, "C:\\"));
    if (path == root || path.rfind(AddBackslash(root), 0) == 0) return true;
  }
  return false;
}

std::uint32_t SimMachine::StoredAttributes(const fs::path& host, bool isDirectory) const {
  const auto it = attributes_.find(host.string());
  std::uint32_t a = it != attributes_.end() ? it->second : (isDirectory ? 0 : attr::kArchive);
  if (isDirectory) return a | attr::kDirectory;
  return a == 0 ? attr::kNormal : a;
}

void SimMachine::StoreAttributes(const fs::path& host, std::uint32_t attributes) {
  attributes &= attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kArchive;
  const auto it = attributes_.find(host.string());
  if (attributes == attr::kArchive) {
    // The default of a file needs no entry.
    if (it == attributes_.end()) return;
    attributes_.erase(it);
  } else {
    if (it != attributes_.end() && it->second == attributes) return;
    attributes_[host.string()] = attributes;
  }
  SaveAttributes();
}

void SimMachine::ForgetAttributes(const fs::path& host) {
  const std::string key = host.string();
  bool changed = attributes_.erase(key) > 0;
  // Entries below a removed folder go too.
  const std::string below = key + "/";
  for (auto it = attributes_.lower_bound(below);
       it != attributes_.end() && it->first.compare(0, below.size(), below) == 0;) {
    it = attributes_.erase(it);
    changed = true;
  }
  if (changed) SaveAttributes();
}

void SimMachine::MoveAttributes(const fs::path& from, const fs::path& to) {
  const auto it = attributes_.find(from.string());
  const bool had = it != attributes_.end();
  const std::uint32_t a = had ? it->second : 0;
  if (had) attributes_.erase(it);
  const bool replaced = attributes_.erase(to.string()) > 0;
  if (had) attributes_[to.string()] = a;
  // Most renamed files carry no attributes of their own: nothing to write then.
  if (had || replaced) SaveAttributes();
}

void SimMachine::RestartSystem() {
  for (const RestartOperation& op : LoadRestartOperations(dir_)) {
    const auto from = paths_.ToHost(op.from);
    std::error_code ec;
    if (!from || !fs::exists(*from, ec)) continue;
    if (op.to.empty()) {
      // A folder goes only when it is empty by then, as the session manager removes it.
      if (fs::is_directory(*from, ec) ? fs::is_empty(*from, ec) && fs::remove(*from, ec)
                                      : fs::remove(*from, ec)) {
        ForgetAttributes(*from);
      }
      continue;
    }
    const auto to = paths_.ToHost(op.to);
    if (!to || fs::is_directory(*to, ec) || fs::is_directory(*from, ec)) continue;
    fs::rename(*from, *to, ec);
    if (!ec) MoveAttributes(*from, *to);
  }
  ClearRestartOperations(dir_);
  description_.filesInUse.clear();
  SaveMachineDescription(description_, dir_ / kDescriptionFile);
}

bool SimMachine::IsLocked(const fs::path& host) const { return locked_.count(host.string()) > 0; }

void SimMachine::SetLocked(const fs::path& host, bool locked) {
  if (locked) {
    locked_.insert(host.string());
  } else {
    locked_.erase(host.string());
  }
}

void SimMachine::SaveAttributes() const {
  std::ostringstream out;
  for (const auto& [host, a] : attributes_) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02x", a);
    out << hex << '\t' << host << '\n';
  }
  ReplaceHostFile(dir_ / kAttributesFile, out.str());
}

}  // namespace setup::sim
