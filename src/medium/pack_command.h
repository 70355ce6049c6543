// setup-medium pack: the whole medium as one Windows program (see src/packed/pack_format.h),
// optionally signed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace setup::medium {

// pack MEDIUM_DIR OUT.exe [--verify] [--sign PFX --password-file FILE]: checks the medium first
// (errors stop, nothing is written), with --verify also installs and uninstalls it as verify
// does (a run that is not clean stops), then writes OUT.exe, signed through osslsigncode when
// asked.
int PackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace setup::medium
