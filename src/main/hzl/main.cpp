// hzl: compresses files into the format Setup expands ("!HZL") and expands such files, for
// building a distribution medium and checking one.
//
//   hzl compress IN OUT    hzl expand IN OUT    hzl --help
//
// Exit code 0 on success, 1 on any failure with a message on standard error.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "medium/hzl_commands.h"
#include "medium/progress_meter.h"
#include "medium/terminal_text.h"

namespace {

constexpr const char kUsage[] =
    "Usage: hzl compress IN OUT   compress the file IN into the compressed file OUT\n"
    "       hzl expand IN OUT     expand the compressed file IN into OUT\n"
    "       hzl --help            show this text\n"
    "\n"
    "Compressed files start with \"!HZL\" and the expanded length, followed by an LZHUF\n"
    "bit stream; Setup expands them when it installs them. OUT is written under a temporary\n"
    "name beside it and replaces an earlier OUT only when it is complete.\n"
    "Exit code: 0 on success, 1 on failure.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string codeset = setup::hzl::TerminalCodeset();
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (argc != 4 || (command != "compress" && command != "expand")) {
    std::fprintf(stderr, "hzl: %s\n%s",
                 argc == 1 ? "no command given" : "expected: hzl compress|expand IN OUT", kUsage);
    return 1;
  }
  const std::string in = argv[2];
  const std::string out = argv[3];
  try {
    std::FILE* terminal = setup::hzl::ProgressMeter::TerminalOrNull();
    if (command == "compress") {
      setup::hzl::CompressCommand(in, out, terminal);
    } else {
      setup::hzl::ExpandCommand(in, out, terminal);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hzl: %s\n", setup::hzl::ForTerminal(e.what(), codeset, in, out).c_str());
    return 1;
  }
}
