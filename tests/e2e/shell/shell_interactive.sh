#!/usr/bin/env bash
# shell_interactive.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>:
# the demo medium installed by hand, worked by winctl. After the copying: the choice of the user
# (Wine runs as an administrator with two profiles), the shortcut options with both boxes
# unticked at first (both ticked, the start-menu one unticked again), and the closing question,
# answered "Nein". Only the desktop shortcut may exist besides the group, nothing may be started,
# and the program must end with exit code 0.
source "$WINE_HARNESS/wine-lib.sh"
here=$(dirname "$0")
source "$here/demo_medium.sh"

usage="usage: shell_interactive.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <medium>"
setup_exe=${1:?$usage} winctl_exe=${2:?$usage} demo_exe=${3:?$usage} demo_dll=${4:?$usage}
medium_source=${5:?$usage}

wine_prefix_new winxp
demo_medium "$DRIVE_C/medium" "$setup_exe" "$demo_exe" "$demo_dll" "$medium_source"
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
# The chosen profile gets the group in its own start menu, as Wine lays it out.
user=$(wine_run cmd /c 'echo %USERNAME%' | tr -d '\r')
profile="$DRIVE_C/users/$user"
menu=$(start_menu_of "$profile")

# Waits of up to 30 s: on a busy machine Wine may take a while to start a program.
ctl() { winctl_run 60 --timeout 30000 "$@"; }
shows() {
  if grep -qxF -- "$2" <<<"$3"; then
    echo "ok   $1: $2"
  else
    fail "$1: no line [$2] in:"$'\n'"$3"
  fi
}

(
  status=0
  WINE_TIMEOUT=120 wine_run 'C:\medium\Setup.exe' || status=$?
  echo "$status" >"$WINE_TEST_WORK/setup.status"
) &
setup_pid=$!

ctl find Setup " 1. Herzlich Willkommen!" >/dev/null || fail "the wizard did not appear"
ctl click Setup Weiter
ctl find Setup " 2. Neueste Informationen" >/dev/null || fail "no information page"
ctl click Setup Weiter
ctl find Setup " 3. Lizenzbedingungen akzeptiert?" >/dev/null || fail "no licence page"
ctl click Setup Ja
ctl find Setup " 4. Installationsverzeichnis festlegen" >/dev/null || fail "no directory page"
ctl click Setup Fertig

g=$(ctl wait "Programmgruppe anlegen" && ctl texts "Programmgruppe anlegen")
shows "user choice" "Static|on|Programmgruppe einrichten für Benutzer:" "$g"
shows "user choice" "Static|on|Sie sind als Benutzer mit Administratorrechten angemeldet und können hier bei Bedarf einen anderen Benutzer bestimmen, für den die Programmgruppe angelegt werden soll. " "$g"
shows "user choice" 'Static|on|Wählen Sie "Alle Anwender" wenn die Programmgruppe für alle Anwender eingerichtet werden soll.' "$g"
shows "user choice" "Button|on|OK" "$g"
ctl click "Programmgruppe anlegen" OK

options="Anwendungs-Einrichtung..."
desktop_box="Auf dem Desktop eine Verknüpfung anlegen"
startmenu_box="Einen Eintrag in das Startmenü vornehmen"
o=$(ctl wait "$options" && ctl texts "$options")
shows options "SetupWindow|on| Setup kann für das Programm einrichten: " "$o"
shows options "Button|on|Auf dem Desktop eine &Verknüpfung anlegen" "$o"
shows options "Button|on|Einen Eintrag in das &Startmenü vornehmen" "$o"
shows options "Static|on|Wählen Sie bei Bedarf eine oder mehrere der oben angebotenen Optionen aus." "$o"
shows options "Button|on|&Ok" "$o"
for box in "$desktop_box" "$startmenu_box"; do
  ctl --timeout 2000 checked "$options" "$box" off || fail "options: [$box] ticked at first"
  ctl click "$options" "$box"
  ctl checked "$options" "$box" on || fail "options: a click does not tick [$box]"
done
ctl click "$options" "$startmenu_box"
ctl checked "$options" "$startmenu_box" off || fail "options: a second click leaves [$startmenu_box] ticked"
ctl click "$options" Ok

question='Das Programm wurde ordnungsgemäß im Verzeichnis \r\rC:\Programme\Demo\r\rinstalliert!\r\rFalls Sie das Programm für einen anderen Benutzer ohne Administratorenrechte installieren wollten, müssen Sie diesem Benutzer noch Schreib- und Leserechte für das Installationsverzeichnis verleihen, falls dieser noch nicht hierrüber verfügt.\r\rSoll das Anwendungsprogramm jetzt gestartet werden?'
r=$(ctl --class '#32770' wait Information && ctl --class '#32770' texts Information)
shows "closing question" "Static|on|$question" "$r"
shows "closing question" "Button|on|&Ja" "$r"
shows "closing question" "Button|on|&Nein" "$r"
ctl --class '#32770' click Information Nein

wait "$setup_pid" || true
expect_eq "exit code" 0 "$(cat "$WINE_TEST_WORK/setup.status" 2>/dev/null)"
# A started demo shows its window within a moment of the question's answer.
if ctl --class DemoWindow --timeout 5000 wait Demo >/dev/null 2>&1; then
  fail "Nein started the program: its window is shown"
else
  echo "ok   nothing started"
fi

target='C:\Programme\Demo'
[ -f "$(wine_unix_path "$target")/DEMO.EXE" ] || fail "DEMO.EXE was not installed"
first=$(ini_section "$DRIVE_C/medium/Setup.lst" Items | head -n 1)
name=${first#*=}
[ -f "$menu/Programs/Demo/$name.LNK" ] && echo "ok   group entry $name" ||
  fail "no group entry $name.LNK"
[ -f "$profile/Desktop/$name.LNK" ] && echo "ok   ticked: desktop shortcut" ||
  fail "the ticked box gave no desktop shortcut"
if [ -e "$menu/$name.LNK" ]; then
  fail "the unticked box gave a start-menu shortcut"
else
  echo "ok   unticked: no start-menu shortcut"
fi
finish
