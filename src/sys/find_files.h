// Directory searches with an attribute filter, as the program's search routines do them:
// plain files always match; hidden, system, directory and volume entries only when their
// attribute is in the filter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace setup {

std::vector<DirEntry> FindWithAttributes(FileSystem& files, const std::string& pattern,
                                         std::uint32_t attributeFilter);

}  // namespace setup
