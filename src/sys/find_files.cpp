#include "sys/find_files.h"

namespace setup {

std::vector<DirEntry> FindWithAttributes(FileSystem& files, const std::string& pattern,
                                         std::uint32_t attributeFilter) {
  // Only these attributes exclude an entry when they are missing from the filter; read-only
  // and archive never do.
  const std::uint32_t excluded =
      ~attributeFilter & (attr::kHidden | attr::kSystem | attr::kVolumeId | attr::kDirectory);
  std::vector<DirEntry> found;
  for (auto& entry : files.FindEntries(pattern)) {
    if ((entry.attributes & excluded) == 0) found.push_back(std::move(entry));
  }
  return found;
}

}  // namespace setup
