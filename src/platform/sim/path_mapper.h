// Maps Windows paths of the simulated machine onto host paths: a drive letter onto a folder,
// backslashes onto slashes, CP1252 names onto UTF-8 names, and every name found without regard
// to letter case, so "install1.log" finds INSTALL1.LOG as on Windows.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim/folder_names.h"
#include "platform/sim/short_names.h"

namespace setup::sim {

class PathMapper {
 public:
  // `shortNames`, when given, must outlive the mapper: the entries that a path may name by
  // their short names.
  PathMapper(std::filesystem::path machineDir, std::map<char, std::filesystem::path> drives,
             const ShortNames* shortNames = nullptr);

  // The absolute form of `path` against `currentDir` ("C:\A"): drive-relative and relative
  // paths completed, "." and ".." resolved, trailing dots and blanks of names dropped (as
  // Windows does), "/" taken as "\". Result "C:\A\B", or "C:\" for a root; empty when the path
  // names no drive or holds a NUL byte.
  std::string Normalize(std::string_view path, std::string_view currentDir) const;

  // The host path of a normalised path. Existing names are matched without regard to case;
  // names that do not exist yet keep the spelling given. Nothing when the drive does not exist.
  std::optional<std::filesystem::path> ToHost(std::string_view normalized) const;

  // The host path of a normalised path in UTF-8, as Windows holds it (a shell folder of the
  // machine's description): a name that CP1252 can write is found as in ToHost, any other by
  // its exact spelling.
  std::optional<std::filesystem::path> ToHostUnicode(std::string_view normalized) const;

  // The host folder of a drive (which may not exist).
  std::filesystem::path DriveRoot(char letter) const;

 private:
  std::filesystem::path machineDir_;
  std::map<char, std::filesystem::path> drives_;
  const ShortNames* shortNames_;
  // Names found in host folders; looking up changes only what is remembered, hence in a
  // const function.
  std::unique_ptr<FolderNames> names_;
};

// Windows wildcard match without regard to case: * matches any run, ? one character, "*.*"
// every name, and a pattern ending in ".*" also names without an extension.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace setup::sim
