// pe-load-config: the post-link step of Setup.exe (see load_config_step.h), and the check that
// a built program carries the flags.
//
//   pe-load-config set FILE      restrict the loader's DLL search to the system folder
//   pe-load-config show FILE     print "DependentLoadFlags=0x...." or fail
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "main/pe_load_config/load_config_step.h"
#include "packed/pe_layout.h"

namespace {

bool ReadAll(const char* path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written beside and renamed into place, so an interrupted step never leaves half a program.
bool WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temp = path + ".lcfg-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: pe-load-config set FILE | pe-load-config show FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string command = argv[1];
  const char* path = argv[2];
  if (command != "set" && command != "show") return Usage();

  std::vector<std::uint8_t> image;
  if (!ReadAll(path, image)) {
    std::fprintf(stderr, "pe-load-config: cannot read %s\n", path);
    return 1;
  }
  if (command == "show") {
    const auto flags = setup::pe::ReadDependentLoadFlags(image);
    if (!flags) {
      std::fprintf(stderr, "pe-load-config: %s has no load configuration\n", path);
      return 1;
    }
    std::printf("DependentLoadFlags=0x%04X\n", *flags);
    return 0;
  }
  const std::string error =
      setup::pe::SetDependentLoadFlags(image, setup::pe::kLoadLibrarySearchSystem32);
  if (!error.empty()) {
    std::fprintf(stderr, "pe-load-config: %s: %s\n", path, error.c_str());
    return 1;
  }
  if (!WriteAll(path, image)) {
    std::fprintf(stderr, "pe-load-config: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
