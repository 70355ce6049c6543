/*
 * Produces the reduced log and the message for a partly failed uninstallation. RemainingLogText
 * filters the log's lines by section and key, KeepOnlyRemaining applies that filter to the file on
 * disk, and IncompleteUninstallText builds the user's message from the paths that stayed.
 */
#include "uninstall/remaining_log.h"

#include <set>

#include "app/ini_text.h"
#include "sys/cp1252.h"
#include "sys/text_case.h"
#include "sys/whole_file.h"
#include "uninstall/logged_files.h"

namespace setup {

std::string RemainingLogText(std::string_view text, const std::vector<std::string>& remaining) {
  const std::string files = IniNameKey(kLoggedFilesSection);
  std::set<std::string> kept;
  // Paths are compared in their CP-1252 upper-case form, so "c:\Demo\a.dll" in the log matches
  // "C:\DEMO\A.DLL" in remaining.
  for (const std::string& path : remaining) kept.insert(UpperCp1252(path));

  std::string out;
  out.reserve(text.size());
  bool inFiles = false;
  bool filesSeen = false;  // only the first section of the name counts when the log is read
  std::set<std::string> keysSeen;
  for (const IniTextLine& line : SplitIniLines(text)) {
    const IniLine parsed = ParseIniLine(line.text);
    if (parsed.kind == IniLineKind::kSection) {
      // A later section with the same name is copied unchanged, because reading the log ignores it
      // anyway.
      inFiles = !filesSeen && IniNameKey(parsed.name) == files;
      filesSeen = filesSeen || inFiles;
    } else if (inFiles && parsed.kind == IniLineKind::kKey &&
               IsNumberedKey(parsed.name, kLoggedFileKey)) {
      // insert returns false for a repeated key name, so a repeat's line is dropped whether or not
      // its path is kept.
      const bool first = keysSeen.insert(IniNameKey(parsed.name)).second;
      if (!first || kept.count(UpperCp1252(std::string(parsed.value))) == 0) continue;
    }
    out.append(line.text);
    out.append(line.end);
  }
  return out;
}

bool KeepOnlyRemaining(FileSystem& files, const std::string& path,
                       const std::vector<std::string>& remaining) {
  const std::optional<std::string> text = ReadWholeFile(files, path);
  if (!text) return false;
  const std::string reduced = RemainingLogText(*text, remaining);
  // An unchanged text needs no write and counts as success.
  return reduced == *text || ReplaceWholeFile(files, path, reduced);
}

std::string IncompleteUninstallText(const std::vector<std::string>& notDeleted) {
  constexpr std::size_t kListed = 10;
  std::string text =
      "Das Programm konnte nicht vollständig deinstalliert werden. Diese Dateien "
      "konnten nicht gelöscht werden:\r"_cp;
  for (std::size_t i = 0; i < notDeleted.size() && i < kListed; ++i) {
    text += notDeleted[i] + "\r";
  }
  if (notDeleted.size() > kListed) {
    text += "und " + std::to_string(notDeleted.size() - kListed) + " weitere\r";
  }
  return text + std::string(
                    "\rBeenden Sie das Programm und starten Sie die Deinstallation "
                    "danach noch einmal."_cp);
}

}  // namespace setup
