// The root folder of the user profiles.
#pragma once

#include <string>

#include "platform/platform.h"

namespace setup {

// The "ProfilesDirectory" of the registry's profile list with %SystemDrive% replaced, or
// "C:\Dokumente und Einstellungen" when the key cannot be opened for writing or the value is
// blank. Fails with "Ungültiger Datentyp für 'ProfilesDirectory'" for a value that is no text.
std::string GetProfilesDirectory(Platform& platform);

}  // namespace setup
