// Finding and checking the medium packed into the running program (the layout is in
// pack_format.h). The whole file is checked once at the start, before anything is shown or
// installed: a download cut short or changed by accident is refused as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packed/pack_format.h"
#include "platform/file_system.h"

namespace setup {

struct PackedMedium {
  std::string programPath;  // the packed program
  pack::Index index;
  // The first bytes of the Setup program as it was built: the fields that signing the packed
  // file changed (the PE checksum and the security directory) have their old values back.
  std::vector<std::uint8_t> stubHead;
};

enum class PackState {
  kNone,     // a program without a medium inside: the medium lies beside it
  kPacked,   // a sound packed medium
  kDamaged,  // a packed medium that is cut short, or whose index or files were changed
};

struct PackProbe {
  PackState state = PackState::kNone;
  std::optional<PackedMedium> medium;  // with kPacked
  std::string problem;                 // with kDamaged: what is wrong, one German sentence
};

// Looks at the program file `programPath` through `files` and, when it carries a medium, checks
// the index and every packed file against their checks.
PackProbe ProbePackedMedium(FileSystem& files, const std::string& programPath);

// Reads `size` bytes at `offset` of the file `path`; nothing when the file is shorter or cannot
// be read.
std::optional<std::vector<std::uint8_t>> ReadFileRange(FileSystem& files, const std::string& path,
                                                       std::uint64_t offset, std::size_t size);

}  // namespace setup
