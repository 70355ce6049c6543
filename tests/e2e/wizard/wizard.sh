#!/usr/bin/env bash
# wizard.sh <Setup.exe> <winctl.exe>: Setup.exe run from C:\medium under Wine, worked by winctl
# as a user would. Six runs:
#   1. Welcome -> Info (readme window opened and closed) -> licence -> Ja -> directory -> back to
#      the licence -> directory -> Beenden; the texts and button states of every page.
#   2. Without "Vertrag.Txt": the error box names the file; the licence page then is empty, and
#      Nein ends the program with nothing written.
#   3. Without "Setup.lst": the message names the file with its path, and the program ends.
#   4. The keyboard: Alt with a button's letter presses it; when Next disables itself on the
#      licence page the focus moves on to Zurück, which Enter then presses.
#   5. Unattended ("/s"): the timers drive the hidden wizard into the installation; the copy
#      question for a file that cannot be written is on the screen and waits; then the program
#      ends by itself with the other files installed.
#   6. An installation by hand into a directory typed into the field: a folder where the second
#      file should go brings the copy question (skipped with Nein), then the choice of the user
#      (an owner-drawn list), the shortcut options (a check box ticked) and the report.
# Every run must end with exit code 0.
source "$WINE_HARNESS/wine-lib.sh"

setup_exe=${1:?usage: wizard.sh <Setup.exe> <winctl.exe>}
winctl_exe=${2:?usage: wizard.sh <Setup.exe> <winctl.exe>}

wine_prefix_new winxp

medium="$DRIVE_C/medium"
mkdir -p "$medium"
cp "$setup_exe" "$medium/Setup.exe"
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
# The medium's files are Windows-1252, as on a real medium.
cp1252() { iconv -f UTF-8 -t CP1252 >"$1"; }
printf '[General]\r\nName=Demo-Programm\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n' |
  cp1252 "$medium/Setup.lst"
printf 'Neu in dieser Version:\r\n- Größere Schrift\r\n' | cp1252 "$medium/Liesmich.txt"
printf 'Lizenzvertrag\r\n\r\nSie dürfen das Programm nutzen.\r\n' | cp1252 "$medium/Vertrag.Txt"

# Waits of up to 30 s: on a busy machine Wine may take a while to start a program.
ctl() { winctl_run 60 --timeout 30000 "$@"; }

setup_pid=""
# start_setup [args...]: Setup.exe from the medium, in the background.
start_setup() {
  rm -f "$WINE_TEST_WORK/setup.status"
  (
    status=0
    WINE_TIMEOUT=200 wine_run 'C:\medium\Setup.exe' "$@" || status=$?
    echo "$status" >"$WINE_TEST_WORK/setup.status"
  ) &
  setup_pid=$!
}
# end_of_setup <what>: waits for the program to end and checks its exit code.
end_of_setup() {
  wait "$setup_pid" || true
  expect_eq "$1: exit code" 0 "$(cat "$WINE_TEST_WORK/setup.status" 2>/dev/null)"
}

# shows <what> <line> <texts>: the window's texts hold the line "class|on/off|text".
shows() {
  if grep -qxF -- "$2" <<<"$3"; then
    echo "ok   $1: $2"
  else
    fail "$1: no line [$2] in:"$'\n'"$3"
  fi
}
lacks() {
  if grep -qF -- "$2" <<<"$3"; then
    fail "$1: unexpected [$2] in:"$'\n'"$3"
  else
    echo "ok   $1: no $2"
  fi
}
# page <header>: waits for the wizard page with that header and prints the wizard's texts.
page() {
  ctl find Setup "$1" >/dev/null || fail "page $1 did not appear"
  ctl texts Setup
}

echo "== run 1: the walk through the wizard"
start_setup
t=$(page " 1. Herzlich Willkommen!")
shows welcome "Static|on|Dieses Installationsprogramm richtet Demo-Programm auf Ihren Computer ein. Bei Bedarf können Sie es wieder vollständig entfernen (unter Start, Einstellungen, Systemsteuerung, Software)." "$t"
shows welcome 'Static|on|Drücken Sie "Weiter" um fortzufahren, oder "Beenden", um die Installation abzubrechen.' "$t"
shows welcome "Button|on|&Weiter " "$t"
shows welcome "Button|off|&Zurück" "$t"
shows welcome "Button|on|&Beenden" "$t"
lacks welcome "&Ja" "$t"
# The main window behind it: the program's name, the mode title, the banner; it takes no input.
m=$(ctl --bottom texts Setup)
shows "main window" "window|off|Setup" "$m"
shows "main window" "Static|on|Demo-Programm" "$m"
shows "main window" "SetupWindow|on|Setup" "$m"
shows "main window" "Static|on| Setup-Programm, Version 1.0 - Installation und Deinstallation" "$m"
# At (1, 1), the screen's width, the work area's height less 3 (a 1024 x 768 display, no task bar).
expect_eq "main window bounds" "1 1 1025 766" "$(ctl --bottom rect Setup)"

ctl click Setup "Weiter"
t=$(page " 2. Neueste Informationen")
shows info 'Static|on|In der mitgelieferten Datei "Liesmich.Txt" erhalten Sie neueste  Informationen zum Programm.' "$t"
shows info "Static|on|Wenn Sie bereits mit einer Vorversion des Programms gearbeitet haben, sollten Sie zunächst diese Datei lesen!" "$t"
shows info 'Static|on|Um diese Informationen jetzt anzusehen, drücken Sie den Schalter "Info".' "$t"
shows info "Button|on|Info..." "$t"
shows info "Button|on|&Zurück" "$t"

ctl click Setup "Info..."
readme="Aktuelle Info - Liesmich.txt"

  ctl find "$readme" 'Neu in dieser Version:\r- Größere Schrift' >/dev/null ||
  fail "the readme window does not show Liesmich.txt"
r=$(ctl texts "$readme")
# At (1, 1), the screen's width and its height less 50.
expect_eq "readme window bounds" "1 1 1025 719" "$(ctl rect "$readme")"
shows readme 'Edit|on|Neu in dieser Version:\r- Größere Schrift' "$r"
shows readme "Button|on|&Weiter  >>" "$r"
ctl click "$readme" "Weiter  >>"
ctl gone "$readme" || fail "the readme window did not close"

ctl click Setup "Weiter"
t=$(page " 3. Lizenzbedingungen akzeptiert?")
shows licence 'Edit|on|Lizenzvertrag\r\rSie dürfen das Programm nutzen.' "$t"
shows licence "Button|off|&Weiter " "$t"
shows licence "Button|on|&Ja" "$t"
shows licence "Button|on|&Nein" "$t"

ctl click Setup "Ja"
t=$(page " 4. Installationsverzeichnis festlegen")
shows path "Static|on|Bitte geben Sie das Verzeichnis an, in dem das Programm installiert werden soll." "$t"
shows path 'Edit|on|C:\Programme\Demo' "$t"
shows path 'Static|on|Drücken Sie anschließend den Schalter "Fertig", um mit der Installation zu beginnen.' "$t"
shows path "Button|on|Wenn Verzeichnis noch nicht besteht, ohne Nachfrage erstellen" "$t"
shows path "Button|on|&Fertig" "$t"
lacks path "&Ja" "$t"

ctl click Setup "Zurück"
t=$(page " 3. Lizenzbedingungen akzeptiert?")
shows "licence again" "Button|on|&Weiter" "$t"
lacks "licence again" "&Nein" "$t"

ctl click Setup "Weiter"
t=$(page " 4. Installationsverzeichnis festlegen")
shows "path again" "Button|on|&Fertig" "$t"

ctl click Setup "Beenden"
end_of_setup "run 1"

echo "== run 2: no licence text, and Nein"
mv "$medium/Vertrag.Txt" "$WINE_TEST_WORK/Vertrag.Txt"
start_setup
b=$(ctl --class '#32770' find Setup 'Kann Datei C:\medium\Vertrag.Txt nicht öffnen.' && ctl --class '#32770' texts Setup)
shows "error box" 'Static|on|Kann Datei C:\medium\Vertrag.Txt nicht öffnen.' "$b"
shows "error box" "Button|on|OK" "$b"
ctl --class '#32770' click Setup OK
page " 1. Herzlich Willkommen!" >/dev/null
ctl click Setup "Weiter"
page " 2. Neueste Informationen" >/dev/null
ctl click Setup "Weiter"
t=$(page " 3. Lizenzbedingungen akzeptiert?")
shows "empty licence" "Edit|on|" "$t"
ctl click Setup "Nein"
end_of_setup "run 2"
[ -e "$DRIVE_C/Programme" ] && fail "Nein left C:\\Programme behind"
mv "$WINE_TEST_WORK/Vertrag.Txt" "$medium/Vertrag.Txt"

echo "== run 3: no Setup.lst"
mv "$medium/Setup.lst" "$medium/Setup.lst.kept"
start_setup
b=$(ctl --class '#32770' find Setup 'Datei Setup.lst nicht gefunden: C:\medium\Setup.lst' &&
  ctl --class '#32770' texts Setup)
shows "missing Setup.lst" 'Static|on|Datei Setup.lst nicht gefunden: C:\medium\Setup.lst' "$b"
shows "missing Setup.lst" "Button|on|OK" "$b"
ctl --class '#32770' click Setup OK
end_of_setup "run 3"

echo "== run 4: the keyboard"
cp "$medium/Setup.lst.kept" "$medium/Setup.lst"
start_setup
page " 1. Herzlich Willkommen!" >/dev/null
ctl key Setup alt+w
page " 2. Neueste Informationen" >/dev/null
ctl key Setup alt+w
t=$(page " 3. Lizenzbedingungen akzeptiert?")
shows "licence by keyboard" "Button|off|&Weiter " "$t"
ctl key Setup enter
page " 2. Neueste Informationen" >/dev/null
ctl key Setup alt+b
end_of_setup "run 4"

echo "== run 5: unattended"
printf '[General]\r\nName=Demo-Programm\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n[programfiles]\r\n1=Demo.exe\r\n2=Hilfe.txt\r\n' |
  cp1252 "$medium/Setup.lst"
cp "$setup_exe" "$medium/Demo.exe"
printf 'Hilfe\r\n' >"$medium/Hilfe.txt"
mkdir -p "$DRIVE_C/Programme/Demo/Hilfe.txt"
start_setup /s
# The copy question waits for the user, on the screen although the wizard lies off it.
read -r left top right bottom <<<"$(ctl --class '#32770' rect Warnung)"
if ((left >= 0 && top >= 0 && right <= 1024 && bottom <= 768)); then
  echo "ok   run 5: the copy question is on the screen at $left,$top"
else
  fail "run 5: the copy question lies off the screen: $left $top $right $bottom"
fi
ctl --class '#32770' click Warnung Nein
end_of_setup "run 5"
for f in Demo.exe Uninstal.exe; do
  [ -f "$DRIVE_C/Programme/Demo/$f" ] && echo "ok   run 5: $f installed" ||
    fail "run 5: C:\\Programme\\Demo\\$f was not installed"
done

echo "== run 6: an installation by hand"
printf '[General]\r\nName=Demo-Programm\r\ndefaultPath=C:\\Programme\\Demo\r\n[StartMenu]\r\nFolder=Demo\r\n[Group]\r\nName=Demo\r\n[programfiles]\r\n1=Demo.exe\r\n2=Hilfe.txt\r\n[Items]\r\nDemo.exe=Demo-Programm\r\n' |
  cp1252 "$medium/Setup.lst"
printf 'Hilfe\r\n' >"$medium/Hilfe.txt"
mkdir -p "$DRIVE_C/Anderswo/Demo/Hilfe.txt"
start_setup
page " 1. Herzlich Willkommen!" >/dev/null
ctl click Setup Weiter
page " 2. Neueste Informationen" >/dev/null
ctl click Setup Weiter
page " 3. Lizenzbedingungen akzeptiert?" >/dev/null
ctl click Setup Ja
page " 4. Installationsverzeichnis festlegen" >/dev/null
ctl settext Setup 1 'C:\Anderswo\Demo'
ctl find Setup 'C:\Anderswo\Demo' >/dev/null || fail "run 6: the field does not show the typed path"
ctl click Setup Fertig
w=$(ctl --class '#32770' wait Warnung && ctl --class '#32770' texts Warnung)
shows "copy question" 'Static|on|Die Datei C:\Anderswo\Demo\Hilfe.txt\rkonnnte nicht kopiert werden!\r\rErneut versuchen ?\r\rStellen Sie bitte sicher, das eine bereits existierende Datei nicht von einem anderen Programm geöffnet ist oder die zu überschreibende Programmdatei nicht gerade ausgeführt wird!\r\rDrücken Sie "Ja" für erneuten Versuch, "Nein" für überspringen, "Abrechen" für Installationsabbruch.' "$w"
shows "copy question" "Button|on|&Ja" "$w"
shows "copy question" "Button|on|&Nein" "$w"
shows "copy question" "Button|on|Abbrechen" "$w"
ctl --class '#32770' click Warnung Nein
g=$(ctl wait "Programmgruppe anlegen" && ctl texts "Programmgruppe anlegen")
shows "user choice" "Static|on|Programmgruppe einrichten für Benutzer:" "$g"
shows "user choice" "Button|on|OK" "$g"
ctl click "Programmgruppe anlegen" OK
o=$(ctl wait "Anwendungs-Einrichtung..." && ctl texts "Anwendungs-Einrichtung...")
shows options "SetupWindow|on| Setup kann für das Programm einrichten: " "$o"
shows options "Button|on|Auf dem Desktop eine &Verknüpfung anlegen" "$o"
shows options "Button|on|Einen Eintrag in das &Startmenü vornehmen" "$o"
ctl click "Anwendungs-Einrichtung..." "Auf dem Desktop eine Verknüpfung anlegen"
ctl click "Anwendungs-Einrichtung..." Ok
r=$(ctl --class '#32770' wait Information && ctl --class '#32770' texts Information)
shows report "Button|on|&Ja" "$r"
shows report "Button|on|&Nein" "$r"
ctl --class '#32770' click Information Nein
end_of_setup "run 6"
for f in Demo.exe Uninstal.exe; do
  [ -f "$DRIVE_C/Anderswo/Demo/$f" ] && echo "ok   run 6: $f installed" ||
    fail "run 6: C:\Anderswo\Demo\$f was not installed"
done
desktop=$(find "$DRIVE_C/users" -ipath '*desktop*' -iname 'Demo-Programm*.lnk' | head -1)
[ -n "$desktop" ] && echo "ok   run 6: desktop shortcut ${desktop#"$DRIVE_C"/}" ||
  fail "run 6: the ticked box gave no desktop shortcut"

finish
