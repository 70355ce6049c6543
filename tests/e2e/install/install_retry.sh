#!/usr/bin/env bash
# install_retry.sh <Setup.exe> <winctl.exe>: an installation worked by winctl whose first file
# cannot be written (a folder stands where it should go). The question names the destination
# with the program's own text; "Nein" skips the file, the run goes on with the next one, and the
# skipped file gets no log entry.
source "$WINE_HARNESS/wine-lib.sh"

setup_exe=${1:?usage: install_retry.sh <Setup.exe> <winctl.exe>}
winctl_exe=${2:?usage: install_retry.sh <Setup.exe> <winctl.exe>}

wine_prefix_new winxp
medium="$DRIVE_C/medium"
mkdir -p "$medium"
cp "$setup_exe" "$medium/Setup.exe"
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
printf '%s\r\n' '[General]' 'Name=Demo' 'defaultPath=C:\Programme\Demo' '[Group]' 'Name=Demo' \
  '[programfiles]' '1=A.TXT' '2=B.TXT' >"$medium/Setup.lst"
printf 'A\r\n' >"$medium/A.TXT"
printf 'B\r\n' >"$medium/B.TXT"
printf 'Lizenzvertrag\r\n' >"$medium/Vertrag.Txt"
printf 'Liesmich\r\n' >"$medium/Liesmich.txt"
# Wine runs as an administrator and replaces even read-only files; a folder cannot be replaced.
target="$DRIVE_C/Programme/Demo"
mkdir -p "$target/A.TXT"

ctl() { winctl_run 30 "$@"; }

status_file="$WINE_TEST_WORK/setup.status"
(
  status=0
  WINE_TIMEOUT=200 wine_run 'C:\medium\Setup.exe' || status=$?
  echo "$status" >"$status_file"
) &
setup_pid=$!

ctl find Setup " 1. Herzlich Willkommen!" >/dev/null || fail "the wizard did not appear"
ctl click Setup "Weiter"
ctl click Setup "Weiter"
ctl click Setup "Ja"
ctl find Setup " 4. Installationsverzeichnis festlegen" >/dev/null || fail "no directory page"
ctl click Setup "Fertig"

question='Die Datei C:\Programme\Demo\A.TXT\rkonnnte nicht kopiert werden!\r\rErneut versuchen ?\r\rStellen Sie bitte sicher, das eine bereits existierende Datei nicht von einem anderen Programm geöffnet ist oder die zu überschreibende Programmdatei nicht gerade ausgeführt wird!\r\rDrücken Sie "Ja" für erneuten Versuch, "Nein" für überspringen, "Abrechen" für Installationsabbruch.'
if ctl --class '#32770' find Warnung "$question" >/dev/null; then
  echo "ok   the question names the destination"
  box=$(ctl --class '#32770' texts Warnung)
  for button in "Button|on|&Ja" "Button|on|&Nein" "Button|on|Abbrechen"; do
    grep -qxF -- "$button" <<<"$box" && echo "ok   button $button" || fail "no $button in: $box"
  done
  ctl --class '#32770' click Warnung "Nein"
else
  fail "no question for A.TXT; the windows were:"$'\n'"$(ctl texts Setup)"
fi

# The rest of the installation.
answer_end_of_installation "$status_file"
wait "$setup_pid" || true
wine_stop
expect_eq "exit code" 0 "$(cat "$status_file" 2>/dev/null)"

[ -d "$target/A.TXT" ] && echo "ok   the folder in the way is untouched" || fail "A.TXT changed"
expect_eq "B.TXT" "B" "$(tr -d '\r' <"$target/B.TXT" 2>/dev/null)"
log=$(find "$target" -maxdepth 1 -iname install1.log | head -n 1)
files=$(tr -d '\r' <"${log:-/dev/null}" | grep '^File' || true)
expect_eq "logged files" "$(printf '%s\n' 'File2=c:\programme\demo\b.txt' \
  'File3=c:\programme\demo\uninstal.exe')" "$files"
finish
