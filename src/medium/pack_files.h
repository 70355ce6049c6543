// Which files of a medium go into a packed Setup.exe: the ones Setup reads from its medium.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "packed/pack_writer.h"

namespace setup::medium {

struct PackSelection {
  std::filesystem::path setupExe;     // the Setup program; empty when the medium has none
  std::vector<pack::PackFile> files;  // Setup.lst, Vertrag.Txt, Liesmich.txt, the lists' files
  std::vector<std::string> missing;   // names Setup would read that the folder lacks
};

// The files of the medium in `dir`: "Setup.lst", the licence "Vertrag.Txt" and the readme
// "Liesmich.txt", and every file of [programfiles] and [Windows], taken by number from 1 to
// the count of non-empty entries as Setup takes them. Each once, under the name Setup asks
// for; found without regard to letter case as Windows finds them.
PackSelection SelectPackFiles(const std::filesystem::path& dir);

}  // namespace setup::medium
