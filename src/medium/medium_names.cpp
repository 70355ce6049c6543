#include "medium/medium_names.h"

#include <string>
#include <system_error>

namespace setup::medium {

namespace {
// The medium stands as a drive of its own, as it does in setup-sim.
constexpr char kDrive = 'D';
}  // namespace

MediumNames::MediumNames(const std::filesystem::path& dir)
    : mapper_(std::filesystem::path(), {{kDrive, std::filesystem::absolute(dir)}}) {}

std::optional<std::filesystem::path> MediumNames::FindFile(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  const std::string root = std::string(1, kDrive) + ":\\";
  const std::string normalized = mapper_.Normalize(root + std::string(name), root);
  if (normalized.size() <= root.size()) return std::nullopt;
  const std::optional<std::filesystem::path> host = mapper_.ToHost(normalized);
  std::error_code ec;
  if (!host || !std::filesystem::is_regular_file(*host, ec)) return std::nullopt;
  return host;
}

}  // namespace setup::medium
