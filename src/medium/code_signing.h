// Authenticode signing of a Windows program through osslsigncode (Debian package osslsigncode).
#pragma once

#include <filesystem>
#include <string>

namespace setup::medium {

// Signs the program `in` with the key and certificate of the PKCS#12 file `pfx`, whose password
// is the content of `passwordFile` (never on a command line, where other users could read it),
// and writes the signed program to `out`. SHA-256 digests. Returns an error text, or an empty
// string on success; osslsigncode's own messages go to standard error.
std::string SignProgram(const std::filesystem::path& in, const std::filesystem::path& out,
                        const std::filesystem::path& pfx,
                        const std::filesystem::path& passwordFile);

}  // namespace setup::medium
