/*
 * Builds the German notice for a user without administrator rights, and the folder that is probed
 * for write access on behalf of the proposed path. AdminNoticeText splices the program name, the
 * system name and the proposed directory into fixed text converted with _cp. The three arguments
 * are inserted as given, with no conversion. ParentForWriteProbe cuts the proposed path after its
 * last backslash.
 */
#include "wizard/admin_notice.h"

#include "sys/cp1252.h"

namespace setup {

std::string AdminNoticeText(const std::string& programName, const std::string& osName,
                            const std::string& defaultPath) {
  std::string text;
  text += "Das Setup-Programm hat festgestellt, dass Sie "_cp;
  text += programName;
  text += " auf ein Betriebsystem ("_cp;
  text += osName;
  text += ") installieren "_cp;
  text += "möchten, welches über eine Benutzerverwaltung verfügt, "_cp;
  text += "jedoch besitzen Sie unter dem aktuell verwendeten Benutzerkonto "_cp;
  text += "keine Administratorenrechte."_cp;
  // Paragraphs are separated by two bare carriage returns, not CR LF pairs.
  text += "\r\r";
  text += "Dies kann evtl. dazu führen, dass sich das Programm nicht "_cp;
  text += "in das standardmäßig vorgeschlagene Verzeichnis ("_cp;
  text += defaultPath;
  text += ") installieren lässt "_cp;
  text += "(bitte versuchen Sie es aber zunächst)."_cp;
  text += "\r\r";
  text += "In diesem Falle können Sie das Programm in ein Verzeichnis "_cp;
  text += "installieren, für das Sie über entsprechende Schreibrechte verfügen, z.B. "_cp;
  text += "\"Dokumente und Einstellungen\". Bei Windows XP HOME ist dies die "_cp;
  text += "einzige Möglichkeit, wenn Sie das Programm für einen Anwender mit "_cp;
  text += "eingeschränkten Benutzerrechten installieren wollen."_cp;
  text += "\r\r";
  text +=
      "Unter Windows NT, Windows 2000 und Windows XP Professional können Sie sich aber auch "_cp;
  text += "als Administrator anmelden, das Programm installieren und dem betreffenden Benutzer "_cp;
  text += "für das Installationsverzeichnis Lese- und Schreibrechte verleihen."_cp;
  return text;
}

// For "C:\Programme\App" rfind finds the last backslash and gives "C:\Programme\". For "C:\" it
// gives "C:\" itself, and for "App", which has no backslash, it gives empty.
std::string ParentForWriteProbe(const std::string& defaultPath) {
  const auto slash = defaultPath.rfind('\\');
  return slash == std::string::npos ? std::string() : defaultPath.substr(0, slash + 1);
}

}  // namespace setup
