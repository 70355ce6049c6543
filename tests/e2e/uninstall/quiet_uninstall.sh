#!/usr/bin/env bash
# quiet_uninstall.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium> <holdopen.exe>:
# quiet uninstallations of the demo in a fresh Windows XP prefix, as a software-distribution
# tool runs them:
#   - while a program holds DEMO.EXE open (holdopen.exe), as the administrator Wine's user is:
#     an installation over it ends with 3010 and leaves the new DEMO.EXE for the next restart,
#     an uninstallation ends with 3010 and leaves DEMO.EXE's removal for it, both scheduled with
#     the system's delayed file operations (PendingFileRenameOperations), and everything else
#     is gone, the uninstall entry included; a restart (wineboot -r) once the program has ended
#     carries the removal out;
#   - /DIR= the user's Documents, then /PURGE: only the program's files go, the user's stay;
#   - /DIR= the user's Pictures with a log that claims to have made it: /PURGE still keeps it,
#     as every shell folder of the user;
#   - /DIR= a new C:\Firma\Werkzeuge\Demo, then /PURGE: all three folders go.
# No run leaves a "$XXXX.tmp" or batch file in the temporary folder.
source "$WINE_HARNESS/wine-lib.sh"

usage="usage: quiet_uninstall.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <medium> <holdopen.exe>"
setup_exe=${1:?$usage}
demo_exe=${2:?$usage}
demo_dll=${3:?$usage}
demo_source=${4:?$usage}
holdopen_exe=${5:?$usage}

wine_prefix_new winxp
# shell_folder <value name>: the running user's shell folder as the registry names it.
shell_folder() {
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
    /v "$1" 2>/dev/null | tr -d '\r' | grep 'REG_' | sed 's/.*REG_[A-Z_]*[[:space:]]*//'
}
no_temp_files_left() {
  local left
  left=$(find "$DRIVE_C" \( -name '$*.tmp' -o -name '$*.bat' \) -print)
  [ -z "$left" ] && echo "ok   nothing left in the temporary folder" ||
    fail "$1: left in the temporary folder: $left"
}

source "$(dirname "$0")/../shell/demo_medium.sh"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$demo_source"
cp "$holdopen_exe" "$DRIVE_C/holdopen.exe"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo'
target="$DRIVE_C/Programme/Demo"

echo "== a running program holds DEMO.EXE"
gone "C:\\Programme before the installation" "$DRIVE_C/Programme"
quiet status 'C:\CD\Setup.exe' /QUIET '/LOG=C:\install.log'
expect_eq "installation: exit code" 0 "$status"
(WINE_TIMEOUT=150 wine_run 'C:\holdopen.exe' 'C:\Programme\Demo\DEMO.EXE' 'C:\ready' 'C:\stop' \
  >/dev/null || true) &
holder=$!
for _ in $(seq 1 $((120 * ${SETUP_WINE_TIME_FACTOR:-1}))); do [ -e "$DRIVE_C/ready" ] && break; sleep 0.5; done
exists "the holding program's sign" "$DRIVE_C/ready"
# pending_operations: what the system carries out at its next start, one name a line.
pending_operations() {
  wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' | sed 's/\\0/\n/g'
}

quiet status 'C:\CD\Setup.exe' /QUIET '/LOG=C:\over.log'
expect_eq "installation over the held DEMO.EXE: exit code" 3010 "$status"
logged "the log names the file replaced at the restart" \
  'in use: C:\Programme\Demo\DEMO.EXE is replaced at the next restart (' "$DRIVE_C/over.log"
expect_match "the replacement is scheduled with the system" \
  '[Dd][Ee][Mm][Oo]\.[Ee][Xx][Ee]' "$(pending_operations)"

quiet status 'C:\Programme\Demo\Uninstal.exe' /QUIET '/LOG=C:\held.log'
expect_eq "uninstallation while DEMO.EXE is held: exit code" 3010 "$status"
logged "the log names the file removed at the restart" \
  'in use: c:\programme\demo\demo.exe is removed at the next restart (' "$DRIVE_C/held.log"
exists "DEMO.EXE" "$target/DEMO.EXE"
gone "DEMOLIB.DLL" "$DRIVE_C/windows/DEMOLIB.DLL"
gone "Liesmich.txt" "$target/Liesmich.txt"
expect_eq "the uninstall entry" "" "$(wine_reg_query "$key" QuietUninstallString || true)"
no_temp_files_left "the run"

touch "$DRIVE_C/stop"
wait "$holder" || true
WINE_TIMEOUT=60 wine_run wineboot -r >/dev/null 2>&1 || true
wine_stop
gone "DEMO.EXE after the restart" "$target/DEMO.EXE"
rm -f "$DRIVE_C/ready" "$DRIVE_C/stop"

echo "== /DIR= the user's Documents, then /PURGE"
docs_win=$(shell_folder Personal)
docs=$(wine_unix_path "$docs_win")
mkdir -p "$docs"
printf 'eigener Brief\r\n' >"$docs/Brief.txt"
quiet status 'C:\CD\Setup.exe' /QUIET "/DIR=$docs_win"
expect_eq "installation into Documents: exit code" 0 "$status"
exists "DEMO.EXE in Documents" "$docs/DEMO.EXE"
quiet status "$docs_win\\Uninstal.exe" /QUIET /PURGE '/LOG=C:\docs.log'
expect_eq "/PURGE: exit code" 0 "$status"
wait_gone "$docs/Uninstal.exe"
for f in DEMO.EXE Liesmich.txt Vertrag.Txt Uninstal.exe INSTALL1.LOG; do gone "$f" "$docs/$f"; done
exists "the user's letter" "$docs/Brief.txt"
exists "Documents" "$docs"
no_temp_files_left "/PURGE of Documents"

echo "== a log that claims to have made the user's Pictures"
pictures_win=$(shell_folder 'My Pictures')
pictures=$(wine_unix_path "$pictures_win")
mkdir -p "$pictures"
printf 'Urlaub' >"$pictures/Urlaub.jpg"
quiet status 'C:\CD\Setup.exe' /QUIET "/DIR=$pictures_win"
expect_eq "installation into Pictures: exit code" 0 "$status"
log=$(find "$pictures" -maxdepth 1 -iname install1.log | head -n 1)
printf '[CreatedFolders]\r\nFolder1=%s\r\n' "$pictures_win" >>"${log:-/dev/null}"
quiet status "$pictures_win\\Uninstal.exe" /QUIET /PURGE
expect_eq "/PURGE of Pictures: exit code" 0 "$status"
wait_gone "$pictures/Uninstal.exe"
gone "DEMO.EXE" "$pictures/DEMO.EXE"
exists "the user's picture" "$pictures/Urlaub.jpg"

echo "== /DIR= new folders, then /PURGE"
quiet status 'C:\CD\Setup.exe' /QUIET '/DIR=C:\Firma\Werkzeuge\Demo'
expect_eq "installation into new folders: exit code" 0 "$status"
mkdir -p "$DRIVE_C/Firma/Werkzeuge/Demo/Daten"
printf 'Daten' >"$DRIVE_C/Firma/Werkzeuge/Demo/Daten/Notiz.txt"
quiet status 'C:\Firma\Werkzeuge\Demo\Uninstal.exe' /QUIET /PURGE
expect_eq "/PURGE of new folders: exit code" 0 "$status"
wait_gone "$DRIVE_C/Firma"
gone "C:\\Firma with all the installation made" "$DRIVE_C/Firma"
no_temp_files_left "/PURGE of new folders"
finish
