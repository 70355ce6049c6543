// Writing a packed medium (the layout is in pack_format.h): the vendor tool's side, on the
// build machine's own files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace setup::pack {

struct PackFile {
  std::string name;              // the name the installer asks for, CP1252, as in Setup.lst
  std::filesystem::path source;  // where the file lies on this machine
};

// Writes `out`: the Setup program `stub` byte for byte, then every file of `files` as it is, the
// index and the trailer. The file is written beside `out` and renamed into place, so a failure
// leaves no half-written program. Returns an error text (English, for the vendor), or an empty
// string on success. A signed stub is refused (its signature would sit inside the pack; the
// packed file is signed instead), and so is a stub that carries a pack already.
std::string WritePack(const std::filesystem::path& stub, const std::vector<PackFile>& files,
                      const std::filesystem::path& out);

}  // namespace setup::pack
