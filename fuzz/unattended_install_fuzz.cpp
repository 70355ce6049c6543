// A whole unattended installation ("Setup.exe /s") from any "Setup.lst" on a machine in memory,
// with the message boxes it shows answered in every way: the run must end (no wait for a user
// who is not there, no endless loop), leave no temporary file, and log only files that are
// there in full, each a copy of a file of the medium or its expansion.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/ini_text.h"
#include "lzh/hzl_buffer.h"
#include "memory_machine.h"
#include "program/setup_program.h"
#include "uninstall/logged_files.h"

namespace {

using namespace setup;

struct Medium {
  std::string program = std::string("MZ demo program\0\x01\x02", 19) + std::string(300, 'p');
  std::string library = std::string(2000, 'L') + "library";
  std::string readme = "Liesmich\r\n";
  std::string compressedProgram = Compress(program);
  std::string compressedLibrary = Compress(library);

  static std::string Compress(const std::string& bytes) {
    const auto out = CompressBuffer(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return std::string(out.begin(), out.end());
  }
};

const Medium& TheMedium() {
  static const Medium medium;
  return medium;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const Medium& medium = TheMedium();
  fuzz::MemoryMachine m;
  m.ui.answers = input.ConsumeIntegral<std::uint64_t>();
  m.system.arguments = {"/s"};
  m.files.files["D:\\Setup.lst"] = input.ConsumeRemainingBytesAsString();
  m.files.files["D:\\DEMO.EX_"] = medium.compressedProgram;
  m.files.files["D:\\DEMO.EXE"] = medium.program;
  m.files.files["D:\\DEMOLIB.DL_"] = medium.compressedLibrary;
  m.files.files["D:\\Liesmich.txt"] = medium.readme;
  m.files.files["D:\\SETUP.EXE"] = "MZ setup";
  const std::set<std::string> whole{
      medium.program,           medium.library,           medium.readme,
      medium.compressedProgram, medium.compressedLibrary, "MZ setup"};

  try {
    RunSetupProgram(m.platform);
  } catch (const fuzz::MemoryExit&) {
  } catch (const fuzz::MemoryHang&) {
    std::abort();  // waiting for a click that nobody can give
  }

  for (const auto& [path, bytes] : m.files.files) {
    if (path.size() >= 4 && SameTextNoCase(path.substr(path.size() - 4), ".tmp")) std::abort();
  }
  for (const auto& [path, bytes] : m.files.files) {
    if (!SameTextNoCase(path.substr(path.rfind('\\') + 1), "INSTALL1.LOG")) continue;
    std::vector<std::string> section;
    for (IniEntry& entry : IniSectionEntries(bytes, "InstalledFiles")) {
      section.push_back(entry.key + "=" + entry.value);
    }
    for (const std::string& logged : LoggedFilesInOrder(section)) {
      // Logged paths are shown in lower case; the file system finds them whatever the case.
      const auto it = m.files.files.find(logged);
      if (it == m.files.files.end() || !whole.count(it->second)) std::abort();
    }
  }
  return 0;
}
