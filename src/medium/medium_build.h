// Making a distribution medium from the vendor's application folder: the files of Setup.lst
// stored compressed under the names that Setup maps back, the list rewritten to those names,
// the readme, the licence and Setup.exe beside them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "medium/finding.h"

namespace setup::medium {

struct BuildOptions {
  std::filesystem::path source;    // the application folder with Setup.lst (installed names)
  std::filesystem::path output;    // the medium's folder; made when missing
  std::filesystem::path setupExe;  // the Setup.exe to put on the medium
  unsigned jobs = 0;               // compressions at once; 0: one per processor
  std::FILE* progress = nullptr;   // a terminal for the progress line, or nullptr
};

// One file of the new medium.
struct BuiltFile {
  std::string name;       // on the medium (UTF-8)
  std::string installed;  // the name it is installed under, or empty for a file not installed
  std::uint64_t before = 0;
  std::uint64_t after = 0;
  bool compressed = false;
  double seconds = 0;
};

struct BuildResult {
  // Mistakes in the source folder (its Setup.lst, missing files); when there is an error among
  // them, nothing was written.
  std::vector<Finding> sourceFindings;
  std::vector<BuiltFile> files;
  double seconds = 0;
};

// The name under which `installed` is stored compressed ("PROG.EXE" -> "PROG.EX_"), or empty
// when its extension has no rule that maps the compressed name back to it.
std::string CompressedNameFor(const std::string& installed);

// Builds the medium. Every file is written under a temporary name beside its place and moved
// there when it is complete; files of the output folder that the medium does not name are left
// alone. The same source gives the same bytes whatever the number of jobs. Throws SetupError
// when a file cannot be read or written.
BuildResult BuildMedium(const BuildOptions& options);

}  // namespace setup::medium
