// Files of a medium found by their names in Setup.lst, as Windows finds them: without regard to
// letter case, the list's Windows-1252 names against the host's UTF-8 file names. The lookup is
// the simulated machine's, so the check sees the medium as setup-sim will.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/sim/path_mapper.h"

namespace setup::medium {

class MediumNames {
 public:
  explicit MediumNames(const std::filesystem::path& dir);

  // The host path of the regular file `name` (Windows-1252, no folders) in the medium's
  // folder; nothing when there is no such file.
  std::optional<std::filesystem::path> FindFile(std::string_view name) const;

 private:
  sim::PathMapper mapper_;
};

}  // namespace setup::medium
