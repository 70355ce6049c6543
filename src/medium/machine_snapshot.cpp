/*
 * Records and compares what a simulated machine holds. TakeSnapshot walks each "drive_X" folder
 * directly under the machine folder. It stores every folder and a hash of every file under its
 * Windows path, then parses the registry text line by line into keys and key-qualified values.
 * SnapshotName maps a host path to that same Windows form, so a host file can be looked up in a
 * snapshot. CompareSnapshots diffs two snapshots with Missing and Changed, which walk ordered
 * containers, so each result list comes out in name order.
 */
#include "medium/machine_snapshot.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace setup::medium {

namespace fs = std::filesystem;

namespace {

// std::hash values need not be stable across standard libraries, so a digest is only comparable
// with one taken by the same program; equal digests make equal bytes likely, not certain.
std::size_t Digest(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return std::hash<std::string>{}(bytes.str());
}

// "C:\a\b" for drive_c/a/b.
std::string WindowsPath(char letter, const fs::path& relative) {
  // The drive letter is upper-cased: letter 'c' with parts {"a","b"} gives "C:\a\b", and with no
  // parts gives "C:", which the return turns into "C:\".
  std::string path{static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), ':'};
  for (const fs::path& part : relative) path += "\\" + part.string();
  return path.size() == 2 ? path + "\\" : path;
}

// The name of a value line ("Name"=... or @=...), which ends at the first unescaped quote.
std::string ValueName(const std::string& line) {
  // "@=" is the default value; it has no quoted name to scan.
  if (line.starts_with("@=")) return "@";
  std::size_t i = 1;
  while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
  return line.substr(0, i + 1);
}

// Names in `from` that `in` lacks; for a map the key is compared, for a set the element itself.
template <typename Set>
std::vector<std::string> Missing(const Set& from, const Set& in) {
  std::vector<std::string> out;
  for (const auto& entry : from) {
    if constexpr (std::is_same_v<Set, std::set<std::string>>) {
      if (!in.contains(entry)) out.push_back(entry);
    } else {
      if (!in.contains(entry.first)) out.push_back(entry.first);
    }
  }
  return out;
}

// Only names present in both with different values; names on one side only are left to Missing.
template <typename Map>
std::vector<std::string> Changed(const Map& before, const Map& after) {
  std::vector<std::string> out;
  for (const auto& [name, value] : after) {
    const auto it = before.find(name);
    if (it != before.end() && it->second != value) out.push_back(name);
  }
  return out;
}

}  // namespace

MachineSnapshot TakeSnapshot(const fs::path& machineDir, const std::string& registryText) {
  MachineSnapshot s;
  for (const fs::directory_entry& drive : fs::directory_iterator(machineDir)) {
    const std::string name = drive.path().filename().string();
    // Only entries named exactly "drive_" plus one character count; files and longer names such as
    // "drive_cd" are skipped.
    if (!drive.is_directory() || name.size() != 7 || !name.starts_with("drive_")) continue;
    const char letter = name[6];
    // The root is recorded even for an empty drive, so an empty drive still shows up in the folder
    // set.
    s.folders.insert(WindowsPath(letter, {}));
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(drive.path())) {
      const std::string path = WindowsPath(letter, fs::relative(e.path(), drive.path()));
      if (e.is_directory()) {
        s.folders.insert(path);
      } else {
        s.files[path] = Digest(e.path());
      }
    }
  }
  std::istringstream text(registryText);
  std::string key;
  for (std::string line; std::getline(text, line);) {
    // Strips the CR of CRLF text so that the bracket test and the value data see the same line as
    // with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("[") && line.ends_with("]")) {
      key = line.substr(1, line.size() - 2);
      s.keys.insert(key);
    } else if (!key.empty() && (line.starts_with("\"") || line.starts_with("@="))) {
      const std::string name = ValueName(line);
      // The data starts after the name and its '=': for "a"=dword:1 the name has 3 characters, so
      // the data is substr(4), "dword:1"; for @=x, substr(2) gives "x". The min keeps a line that
      // ends right after its name from throwing.
      s.values[key + "\\" + name] = line.substr(std::min(line.size(), name.size() + 1));
    }
  }
  return s;
}

std::string SnapshotName(const fs::path& machineDir, const fs::path& host) {
  // lexically_relative touches no disk; a host path outside the machine folder starts with "..",
  // which fails the drive-name test below and yields an empty name.
  const fs::path relative = host.lexically_relative(machineDir);
  const auto drive = relative.begin();
  if (drive == relative.end()) return {};
  const std::string name = drive->string();
  if (name.size() != 7 || !name.starts_with("drive_")) return {};
  fs::path rest;
  for (auto it = std::next(drive); it != relative.end(); ++it) rest /= *it;
  return WindowsPath(name[6], rest);
}

// Added and removed come from Missing in both directions; changed covers only names kept on both
// sides.
SnapshotChanges CompareSnapshots(const MachineSnapshot& before, const MachineSnapshot& after) {
  SnapshotChanges c;
  c.addedFiles = Missing(after.files, before.files);
  c.removedFiles = Missing(before.files, after.files);
  c.changedFiles = Changed(before.files, after.files);
  c.addedFolders = Missing(after.folders, before.folders);
  c.removedFolders = Missing(before.folders, after.folders);
  c.addedKeys = Missing(after.keys, before.keys);
  c.removedKeys = Missing(before.keys, after.keys);
  c.addedValues = Missing(after.values, before.values);
  c.removedValues = Missing(before.values, after.values);
  c.changedValues = Changed(before.values, after.values);
  return c;
}

}  // namespace setup::medium
