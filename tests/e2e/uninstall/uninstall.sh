#!/usr/bin/env bash
# uninstall.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium> <yes|no>
# [version]: the demo medium (as ../shell builds it) installed unattended ("/s") into a fresh
# prefix of that Windows version (winxp, win7, win10; default winxp), then C:\Programme\Demo\Uninstal.exe worked by winctl as a user would:
# "Weiter >>", Nein to the confirmation (nothing changes, the window stays), "Weiter >>" again,
# Ja, and then the question about the program folder answered with <yes|no>.
# Afterwards every logged file, the library in the Windows directory, the uninstall entry, the
# program group and the desktop and start-menu shortcuts must be gone. With "yes" the folder,
# with a file and a subfolder the user put there, goes too, and once the uninstaller has ended
# its hidden batch file removes Uninstal.exe, the folder and itself. With "no" the folder keeps
# Uninstal.exe, the log and the user's files, and no batch file is left running.
source "$WINE_HARNESS/wine-lib.sh"

usage="usage: uninstall.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <medium> <yes|no> [version]"
setup_exe=${1:?$usage}
winctl_exe=${2:?$usage}
demo_exe=${3:?$usage}
demo_dll=${4:?$usage}
demo_source=${5:?$usage}
answer=${6:?$usage}
version=${7:-winxp}
case "$answer" in
  yes) button="Ja, Dateien löschen !!" ;;
  no) button="Nein, Dateien nicht löschen" ;;
  *) echo "uninstall.sh: the answer is yes or no, not [$answer]" >&2; exit 2 ;;
esac

wine_prefix_new "$version"
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
# Waits of up to 30 s: on a busy machine Wine may take a while to start a program.
ctl() { winctl_run 60 --timeout 30000 "$@"; }

# shows <what> <line> <texts>: the window's texts hold the line "class|on/off|text".
shows() {
  if grep -qxF -- "$2" <<<"$3"; then
    echo "ok   $1: $2"
  else
    fail "$1: no line [$2] in:"$'\n'"$3"
  fi
}
# exists <what> <unix path> / gone <what> <unix path>

echo "== the unattended installation"
source "$(dirname "$0")/../shell/demo_medium.sh"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$demo_source"
# An administrator's unattended installation puts the group and the shortcuts into the running
# user's profile, in the folders Windows shows there.
profile=$(find "$DRIVE_C/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
menu=$(start_menu_of "$profile")
group="$menu/Programs/Demo"
desktop_link="$profile/Desktop/Demo.LNK"
menu_link="$menu/Demo.LNK"
status=0
WINE_TIMEOUT=60 wine_run 'C:\CD\Setup.exe' /s || status=$?
expect_eq "installation: exit code" 0 "$status"

target="$DRIVE_C/Programme/Demo"
installed=("$target/DEMO.EXE" "$target/Liesmich.txt" "$target/Vertrag.Txt"
  "$DRIVE_C/windows/DEMOLIB.DLL")
for f in "${installed[@]}" "$target/Uninstal.exe"; do exists "${f#"$DRIVE_C"/}" "$f"; done
# These are the files the log names, so "gone" below covers every one the uninstaller deletes.
log=$(find "$target" -maxdepth 1 -iname install1.log | head -n 1)
expect_eq "logged files" \
  "$(for f in "${installed[@]}" "$target/Uninstal.exe"; do
    printf 'c:/%s\n' "${f#"$DRIVE_C"/}" | tr 'A-Z/' 'a-z\\'
  done | sort)" \
  "$(ini_section "${log:-/dev/null}" InstalledFiles | cut -d= -f2- | sort)"
for f in "$group/Demo.LNK" "$group/Demo Liesmich.LNK" "$desktop_link" "$menu_link"; do
  exists "${f#"$profile"/}" "$f"
done
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo'
expect_eq "uninstall entry" '"C:\Programme\Demo\Uninstal.exe"' \
  "$(wine_reg_query "$uninstall_key" UninstallString)"
# What the user added to the program folder: no log names it.
mkdir -p "$target/Daten"
printf 'eigene Daten\r\n' >"$target/Daten/Notiz.txt"
printf 'Einstellungen\r\n' >"$target/Demo.ini"

echo "== the uninstaller"
status_file="$WINE_TEST_WORK/uninstal.status"
(
  status=0
  WINE_TIMEOUT=90 wine_run 'C:\Programme\Demo\Uninstal.exe' || status=$?
  echo "$status" >"$status_file"
) &
uninstal_pid=$!

instruction='Bitte drücken Sie die Taste "Weiter" um das Programm zu deinstalieren oder drücken Sie die Taste "Beenden" um den Deinstallationsvorgang abzubrechen.'
ctl find Deinstallation "$instruction" >/dev/null || fail "the uninstall window did not appear"
t=$(ctl texts Deinstallation)
shows "uninstall window" "Static|on|$instruction" "$t"
shows "uninstall window" 'Static|on|C:\Programme\Demo\Uninstal.exe' "$t"
shows "uninstall window" "Button|on|&Weiter >>" "$t"
shows "uninstall window" "Button|on|&Beenden" "$t"

confirm() {
  ctl click Deinstallation "Weiter >>"
  local question='Sind Sie sicher, daß Sie das Programm entfernen wollen?'
  ctl --class '#32770' find Bestätigen "$question" >/dev/null || fail "no confirmation ($1)"
  local box
  box=$(ctl --class '#32770' texts Bestätigen)
  shows "confirmation" "Button|on|&Ja" "$box"
  shows "confirmation" "Button|on|&Nein" "$box"
  ctl --class '#32770' click Bestätigen "$1"
  ctl --class '#32770' gone Bestätigen || fail "the confirmation stays after $1"
}
confirm Nein
# Nein changes nothing and the window stays for another try.
ctl find Deinstallation "$instruction" >/dev/null || fail "the window went with Nein"
for f in "${installed[@]}"; do exists "after Nein: ${f#"$DRIVE_C"/}" "$f"; done
confirm Ja

# The folder as the log has it, in lower case.
question='Soll das Programmverzeichnis c:\programme\demo vollständig, d.h. mit evtl. von Ihnen angelegten Unterverzeichnissen und Dateien, gelöscht werden?'
# Five logged files, 0.7 s each, before the question comes.
if ctl find "Sicherheitsabfrage!" "$question" >/dev/null; then
  a=$(ctl texts "Sicherheitsabfrage!")
  shows "folder question" "Static|on|Zu löschende Verzeichnisse und Dateien:" "$a"
  shows "folder question" "Button|on|Nein, Dateien nicht löschen" "$a"
  shows "folder question" "Button|on|Ja, Dateien löschen !!" "$a"
  # The folder itself, then its entries in the order the search gives (not fixed under Wine:
  # compared sorted), then the contents of the subfolder.
  mapfile -t listed < <(ctl items "Sicherheitsabfrage!")
  expect_eq "listed: the folder first" 'c:\programme\demo' "${listed[0]:-}"
  expect_eq "listed: the folder's entries" \
    "$(printf '%s\n' 'c:\programme\demo\'{Daten,Demo.ini,INSTALL1.LOG,Uninstal.exe})" \
    "$(printf '%s\n' "${listed[@]:1:4}" | sort)"
  expect_eq "listed: the subfolder's file last" 'c:\programme\demo\Daten\Notiz.txt' \
    "${listed[5]:-}"
  expect_eq "listed: entries" 6 "${#listed[@]}"
  # Asked only after the logged files are gone.
  for f in "${installed[@]}"; do gone "at the question: ${f#"$DRIVE_C"/}" "$f"; done
  ctl click "Sicherheitsabfrage!" "$button"
else
  fail "no question about the program folder:"$'\n'"$(ctl texts "Sicherheitsabfrage!")"
fi

if ctl --class '#32770' find Information "Das Programm wurde deinstalliert!" >/dev/null; then
  shows "final message" "Button|on|OK" "$(ctl --class '#32770' texts Information)"
  ctl --class '#32770' click Information OK
else
  fail "no final message"
fi
wait "$uninstal_pid" || true
expect_eq "uninstaller: exit code" 0 "$(cat "$status_file" 2>/dev/null)"

echo "== what is left"
for f in "${installed[@]}"; do gone "${f#"$DRIVE_C"/}" "$f"; done
gone "program group" "$group"
gone "desktop shortcut" "$desktop_link"
gone "start-menu shortcut" "$menu_link"
# `reg query` fails for a missing key; it prints the key's values when it is there.
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstall entry is still there"
else
  echo "ok   uninstall entry is gone"
fi
# The batch file (with "yes") runs on after the uninstaller's end; the server ends when the
# last program in the prefix has.
if ! wine_wait_ended 40; then
  fail "a program still runs in the prefix 40 s after the uninstaller ended"
  wine_stop
fi
# The temporary folder: the batch file deletes itself, and the empty file whose unique name it
# took went as soon as it was written ("no" writes nothing there).
temp="$profile/Temp"
expect_eq "batch files left in ${temp#"$DRIVE_C"/}" "" \
  "$(find "$temp" -maxdepth 1 -iname '$*.bat' 2>/dev/null || true)"
# The empty file that reserved the batch file's name goes with it.
expect_eq "names taken in ${temp#"$DRIVE_C"/}" 0 \
  "$(find "$temp" -maxdepth 1 -iname '$*.tmp' 2>/dev/null | wc -l)"
if [ "$answer" = yes ]; then
  gone "program folder" "$target"
else
  for f in Uninstal.exe INSTALL1.LOG Demo.ini Daten/Notiz.txt; do
    exists "program folder's $f" "$target/$f"
  done
fi
finish
