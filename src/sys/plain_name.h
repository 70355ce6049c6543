// Names that a configuration file or a log supplies and that the program turns into one file or
// folder name: a shortcut name, a program group name, a file of the medium's lists.
#pragma once

#include <string>
#include <string_view>

namespace setup {

// True when `name` names one entry of the folder it is appended to and nothing else: not
// empty, not only dots and blanks, no "..", no path separator or drive colon ("\", "/", ":"),
// no wildcard ("*", "?"), none of the other characters Windows forbids in names ("<", ">",
// "|", """) and no control character. "..\Desktop\Rechner" as a shortcut name would reach
// into another folder and replace or delete another program's shortcut there.
bool IsPlainName(std::string_view name);

// Why a name cannot be installed as one file of a folder, in the order they are looked for.
enum class FileNameProblem {
  kNone,
  kEmpty,
  // Leave the folder: only dots and blanks ("." and ".." once Windows has dropped the trailing
  // dots and blanks), a drive ("C:x", "C:\x"), a path from the root or a network path ("\x",
  // "\\server\share\x"), or a folder part that climbs (a component "..").
  kDotsOnly,
  kDrive,
  kRooted,
  kClimbs,
  // A folder part that stays below the folder ("DOCS\x", "a/b"): Setup creates no folders.
  kFolderPart,
  // A device of Windows whatever the folder (CON, PRN, AUX, NUL, COM0-9, LPT0-9, also with the
  // superscript digits ¹²³, CONIN$, CONOUT$), with any extension and in any letter case:
  // writing "NUL.txt" writes to no file at all, "COM1" to a serial port.
  kDevice,
  // A character Windows refuses in names: "<>:"|?*" and the control characters.
  kInvalidCharacter,
  // Windows drops trailing dots and blanks, so "Liesmich.txt." would install as another name.
  kTrailingDotOrBlank,
  // Longer than the 255 characters a name may have on Windows.
  kTooLong,
};

// The first problem of `name` (Windows-1252) as the name of a file in a folder; kNone when it
// names exactly one file of that folder. Setup refuses to install a listed file whose name
// has a problem, and the vendor's check reports it, by this one function.
FileNameProblem PlainFileNameProblem(std::string_view name);

// True for kDotsOnly, kDrive, kRooted and kClimbs: the name reaches out of its folder.
bool LeavesFolder(FileNameProblem problem);

// What the problem means, in English for logs and the vendor's tools, to follow the quoted name:
// "leaves the target directory: ..." and the like; empty for kNone. `folder` names the folder
// the name is meant for ("the target directory").
std::string DescribeFileNameProblem(FileNameProblem problem, std::string_view folder);

}  // namespace setup
