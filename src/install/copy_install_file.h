// Installing one file of the medium: copied as it is, or expanded when it is stored compressed,
// with the user's choice of retry, skip or abort when it cannot be written, and its entry in
// the installation log.
#pragma once

#include <string>

#include "install/copy_page.h"

namespace setup {

// Installs sourceFolder\sourceName as destFolder\ExpandCompressedName(destName). Shows both
// paths on the copy page first. When the file cannot be written the user is asked: "&Ja" tries
// once more (an expansion after a pause of a second), "&Nein" skips it, "Abbrechen" ends the
// program at once. A file installed is logged under the copy page's gauge position; a file not
// installed is not logged, so the uninstaller never deletes a file this run did not write.
// A name that is no plain file name (PlainFileNameProblem: "..", a drive, a folder part, a
// device, a character Windows refuses), before or after the mapping, is never tried: it takes
// the way of a file that cannot be written, so nothing is written outside `destFolder`.
// True when the file was installed (or is replaced at the next restart). Throws SetupError when
// the log cannot be written.
bool CopyInstallFile(Installation& run, const std::string& sourceName, const std::string& destName,
                     const std::string& sourceFolder, const std::string& destFolder);

}  // namespace setup
