// Telling this project's Setup program from any other file: the vendor's tool puts only that
// program on a medium or at the head of a packed one. Setup.exe carries a resource of its own
// (setup.rc in src/main/setup_exe), which the check finds through the PE's resource directory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace setup::pe {

// The mark: an RCDATA resource of this name whose data begins with kSetupProgramMarkText.
inline constexpr std::u16string_view kSetupProgramMarkName = u"SETUP_PROGRAM";
inline constexpr std::string_view kSetupProgramMarkText = "Setup program with uninstaller";

struct SetupProgramCheck {
  bool ok = false;
  bool is64Bit = false;  // x86-64 (PE32+); otherwise i386
  std::string problem;   // English, why it is not the Setup program; empty when ok
};

// Whether `image` (a whole file) is this project's Setup program: a PE file (the "MZ" header,
// the PE signature), for i386 or x86-64, with every section's data inside the file, and
// carrying the mark. The problem names the first thing that is missing.
SetupProgramCheck CheckSetupProgram(std::span<const std::uint8_t> image);

// "32-bit (i386)" or "64-bit (x86-64)".
const char* DescribeSetupProgram(const SetupProgramCheck& check);

}  // namespace setup::pe
