#!/usr/bin/env bash
# scripts/screenshots.sh [win32 build dir] [output dir]: PNG screenshots of Setup.exe under Wine
# at 96 dpi: the main window with each wizard page, the readme window, an installation with its
# copy question, the choice of the user, the shortcut options and the report, an error box, and
# the uninstaller with its question about the program folder, and the progress window of /PASSIVE.
#
# Setup.exe runs from C:\medium of a fresh prefix (made by the Wine test harness) inside Wine's
# virtual desktop, which draws Windows frames around the windows (a bare X server shows none);
# winctl, in the same desktop, clicks through the wizard, and ImageMagick's `import` takes the
# screen. Needs a built win32 tree (Setup.exe and winctl.exe), wine, Xvfb and imagemagick.
#
# Fonts: the program asks for Arial, Times New Roman and Courier New. Where they are missing,
# Wine's look-alikes are used (Liberation when installed, Wine's own fallback otherwise); without
# Liberation the narrower DejaVu Condensed faces stand in, so the texts keep about the width they
# have on Windows. Wine's Marlett font (package fonts-wine) draws the title-bar buttons.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win32}
out=${2:-$root/docs/screenshots}
setup_exe="$build/src/main/setup_exe/Setup.exe"
winctl_exe="$build/tests/e2e/winctl/winctl.exe"
for f in "$setup_exe" "$winctl_exe"; do
  [ -f "$f" ] || { echo "screenshots: $f is missing; build the win32 preset first" >&2; exit 1; }
done
command -v import >/dev/null || { echo "screenshots: imagemagick is not installed" >&2; exit 1; }

scratch=$(mktemp -d)
export WINE_TEMPLATE="$scratch/template" WINE_TEST_WORK="$scratch/work"
export HOME="$scratch/home"
mkdir -p "$HOME"
bash "$root/tests/e2e/harness/make-template.sh" "$WINE_TEMPLATE" >/dev/null
# shellcheck source=../tests/e2e/harness/wine-lib.sh
source "$root/tests/e2e/harness/wine-lib.sh"
export WINE_SCREEN=1024x768x24
wine_prefix_new winxp
trap 'status=$?; _wine_cleanup; rm -rf "$scratch"; exit $status' EXIT

# Every program of the prefix runs in one virtual desktop the size of the screen.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
if ! fc-list | grep -qi 'Liberation Sans'; then
  for pair in "Arial=DejaVu Sans Condensed" "Times New Roman=DejaVu Serif Condensed" \
    "Courier New=DejaVu Sans Mono" "MS Sans Serif=DejaVu Sans Condensed" \
    "Tahoma=DejaVu Sans Condensed"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" \
      /f >/dev/null
  done
fi
# The desktop takes its settings when it starts, with the first window.
wine_stop

medium="$DRIVE_C/medium"
mkdir -p "$medium"
cp "$setup_exe" "$medium/Setup.exe"
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
cp1252() { iconv -f UTF-8 -t CP1252 >"$1"; }
printf '[General]\r\nName=Demo-Programm 2.0\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n' |
  cp1252 "$medium/Setup.lst"
printf 'Demo-Programm 2.0 - Neueste Informationen\r\n\r\nNeu in dieser Version:\r\n- Größere Übersicht über alle Vorgänge\r\n- Schnellere Berechnung der Prüfsummen\r\n\r\nBitte lesen Sie auch die Hinweise im Handbuch.\r\n' |
  cp1252 "$medium/Liesmich.txt"
printf 'Lizenzvertrag für Demo-Programm 2.0\r\n\r\n1. Sie dürfen das Programm auf einem Computer installieren und nutzen.\r\n2. Die Weitergabe an Dritte ist nur mit schriftlicher Zustimmung erlaubt.\r\n3. Für Schäden durch den Gebrauch wird keine Haftung übernommen.\r\n' |
  cp1252 "$medium/Vertrag.Txt"

ctl() { WINE_TIMEOUT=60 wine_run "$WINE_TEST_WORK/winctl.exe" --timeout 30000 "$@" >/dev/null; }
mkdir -p "$out"
shot() {
  sleep 1  # let the windows finish painting
  wine_screenshot "$out/$1.png"
  echo "screenshots: $out/$1.png"
}
setup_pid=""
start_setup() {
  (WINE_TIMEOUT=300 wine_run 'C:\medium\Setup.exe' || true) &
  setup_pid=$!
}

start_setup
ctl find Setup " 1. Herzlich Willkommen!"
shot 01-welcome
ctl click Setup Weiter
ctl find Setup " 2. Neueste Informationen"
shot 02-info
ctl click Setup "Info..."
ctl wait "Aktuelle Info - Liesmich.txt"
shot 03-readme
ctl click "Aktuelle Info - Liesmich.txt" "Weiter  >>"
ctl gone "Aktuelle Info - Liesmich.txt"
ctl click Setup Weiter
ctl find Setup " 3. Lizenzbedingungen akzeptiert?"
shot 04-licence
ctl click Setup Ja
ctl find Setup " 4. Installationsverzeichnis festlegen"
shot 05-path
ctl click Setup Beenden
wait "$setup_pid"

# The installation: a file that cannot be written (a folder stands where it should go) stops the
# copying with its question over the copy page; then the choice of the user, the shortcut options
# and the report.
printf '[programfiles]\r\n1=Demo.exe\r\n2=Hilfe.txt\r\n[Items]\r\nDemo.exe=Demo-Programm 2.0\r\n' |
  cp1252 "$scratch/files.lst"
cat "$scratch/files.lst" >>"$medium/Setup.lst"
cp "$setup_exe" "$medium/Demo.exe"
printf 'Hilfe\r\n' >"$medium/Hilfe.txt"
mkdir -p "$DRIVE_C/Programme/Demo/Hilfe.txt"
start_setup
ctl find Setup " 1. Herzlich Willkommen!"
ctl click Setup Weiter
ctl find Setup " 2. Neueste Informationen"
ctl click Setup Weiter
ctl find Setup " 3. Lizenzbedingungen akzeptiert?"
ctl click Setup Ja
ctl find Setup " 4. Installationsverzeichnis festlegen"
ctl click Setup Fertig
ctl --class '#32770' wait Warnung
shot 06-copying
ctl --class '#32770' click Warnung Nein
ctl wait "Programmgruppe anlegen"
shot 07-user
ctl click "Programmgruppe anlegen" OK
ctl wait "Anwendungs-Einrichtung..."
shot 08-options
ctl click "Anwendungs-Einrichtung..." Ok
ctl --class '#32770' wait Information
shot 09-report
while ctl --timeout 3000 --class '#32770' wait Information; do
  ctl --timeout 2000 --class "#32770" click Information Nein ||
    ctl --timeout 2000 --class "#32770" click Information OK
  sleep 1
done
wait "$setup_pid"

# The uninstaller of that installation: its window, its progress and the question about the
# program folder.
(WINE_TIMEOUT=300 wine_run 'C:\Programme\Demo\Uninstal.exe' || true) &
setup_pid=$!
ctl find Deinstallation 'C:\Programme\Demo\Uninstal.exe'
shot 11-uninstall
ctl click Deinstallation "Weiter >>"
ctl --class '#32770' click "Bestätigen" Ja
# The progress dialog stays while the logged files go, 0.7 s after each of them.
ctl wait "Löschen"
shot 13-uninstall-progress
ctl wait "Sicherheitsabfrage!"
shot 12-uninstall-folder
ctl click "Sicherheitsabfrage!" "Ja, Dateien löschen !!"
ctl --class '#32770' click Information OK
wait "$setup_pid"

# A message box: the error report when the licence text is missing.
mv "$medium/Vertrag.Txt" "$medium/Vertrag.bak"
start_setup
ctl --class '#32770' find Setup 'Kann Datei C:\medium\Vertrag.Txt nicht öffnen.'
shot 10-message-box
ctl --class '#32770' click Setup OK
ctl find Setup " 1. Herzlich Willkommen!"
ctl click Setup Beenden
wait "$setup_pid"

# /PASSIVE: the progress window of a run that asks nothing, over the desktop, while it copies a
# medium of many small files (time enough to see it).
mv "$medium/Vertrag.bak" "$medium/Vertrag.Txt"
{
  printf '[General]\r\nName=Demo-Programm 2.0\r\ndefaultPath=C:\\Programme\\Demo\r\n'
  printf '[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n[programfiles]\r\n1=Demo.exe\r\n'
  for i in $(seq 2 1500); do
    printf '%s=Datei%s.txt\r\n' "$i" "$i"
    printf 'Datei %s\r\n' "$i" >"$medium/Datei$i.txt"
  done
  printf '[Items]\r\nDemo.exe=Demo-Programm 2.0\r\n'
} | cp1252 "$medium/Setup.lst"
(WINE_TIMEOUT=300 wine_run 'C:\medium\Setup.exe' /PASSIVE || true) &
setup_pid=$!
ctl wait "Demo-Programm 2.0"
sleep 2
shot 14-passive
ctl gone "Demo-Programm 2.0"
wait "$setup_pid"
