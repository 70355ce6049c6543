/*
 * Builds the two closing messages of an installation, each as one string with the target path in a
 * paragraph of its own. Paragraphs are separated by two carriage returns.
 */
#include "shell/final_message.h"

#include "sys/cp1252.h"

namespace setup {

std::string InstallErrorsText(const std::string& pathText) {
  return std::string("Bei der Installation des Programmes in das Verzeichnis \r\r"_cp) + pathText +
         "\r\r" + "sind Fehler aufgetreten!" + "\r\r" + "Bitte wiederholen Sie die Installation.";
}

std::string InstallSuccessText(const std::string& pathText, bool rightsParagraph) {
  // Built in steps: clang 14, which builds the fuzz targets, crashes on this literal inside a
  // std::string(...) cast.
  std::string text = "Das Programm wurde ordnungsgemäß im Verzeichnis \r\r"_cp;
  text += pathText + "\r\r" + "installiert!" + "\r\r";
  // The rights paragraph goes between the path and the closing question, only when the caller sets
  // rightsParagraph.
  if (rightsParagraph) {
    text += "Falls Sie das Programm für einen anderen Benutzer "_cp;
    text += "ohne Administratorenrechte installieren wollten, müssen "_cp;
    text += "Sie diesem Benutzer noch Schreib- und Leserechte für das "_cp;
    text += "Installationsverzeichnis verleihen, falls dieser noch nicht ";
    text += "hierrüber verfügt."_cp;
    text += "\r\r";
  }
  // Every success text ends with this question, which the caller answers through Yes and No
  // buttons.
  text += "Soll das Anwendungsprogramm jetzt gestartet werden?";
  return text;
}

}  // namespace setup
