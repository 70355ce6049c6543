// A downloaded program starts in a folder that holds whatever else was downloaded, and Windows
// looks for a DLL that is not a known system DLL in the program's own folder first: a planted
// version.dll or uxtheme.dll there would run inside the installer with its rights.
#pragma once

namespace setup::win32 {

// Restricts the search for DLLs loaded from now on to the system folder: through
// SetDefaultDllDirectories where the system has it (Windows 8, and 7 and Vista with KB2533623),
// otherwise SetDllDirectoryW(L""), which at least takes the current directory out of the
// search (XP SP1 and later). Both are looked up at run time, so older systems still start.
// Returns false when neither exists.
bool RestrictDllSearch();

}  // namespace setup::win32
