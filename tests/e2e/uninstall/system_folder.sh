#!/usr/bin/env bash
# system_folder.sh <Setup.exe> <winctl.exe>: the log an installation leaves when the main
# program was missing on the medium (skipped) and the library went into system32: its lowest
# entry is then the library in C:\windows\system32. The uninstaller must still take its own
# folder, C:\Programme\Demo, as the program directory; after "Ja, Dateien löschen !!" the logged
# library is gone, system32 with everything else in it is there, and the program folder with
# Uninstal.exe is removed (the uninstaller by its batch file, after it has ended).
source "$WINE_HARNESS/wine-lib.sh"
source "$(dirname "$0")/hand_made_log.sh"

usage="usage: system_folder.sh <Setup.exe> <winctl.exe>"
setup_exe=${1:?$usage}
winctl_exe=${2:?$usage}

wine_prefix_new winxp
system32="$DRIVE_C/windows/system32"
target="$DRIVE_C/Programme/Demo"
# A new file, not one of the template's shared ones.
printf 'MZ demolib' >"$system32/DEMOLIB.DLL"
put_uninstaller "$setup_exe" "$target" \
  '[General]' 'Name=Demo' \
  '[InstalledFiles]' 'File2=c:\windows\system32\demolib.dll' 'File3=c:\programme\demo\uninstal.exe' \
  '[Group]' 'Name=Demo' '[StartMenu]' 'Folder=Demo'
printf 'eigene Daten\r\n' >"$target/Notiz.txt"
listing() { (cd "$system32" && find . -mindepth 1 | sort); }
listing >"$WINE_TEST_WORK/system32.before"

uninstall_answering_yes "$winctl_exe" 'C:\Programme\Demo\Uninstal.exe' 'c:\programme\demo'

[ ! -e "$system32/DEMOLIB.DLL" ] && echo "ok   the logged library is gone" ||
  fail "the logged library is still there"
[ -f "$system32/kernel32.dll" ] && echo "ok   system32 is there" || fail "system32 was deleted"
# Wine may add files of its own while programs run; none of those that were there may go.
expect_eq "entries of system32 deleted besides the library" "" \
  "$(listing | comm -23 "$WINE_TEST_WORK/system32.before" - | grep -vx './DEMOLIB.DLL' || true)"
[ ! -e "$target" ] && echo "ok   the program folder is gone" ||
  fail "the program folder is still there: $(ls -A "$target" | tr '\n' ' ')"
[ -d "$DRIVE_C/Programme" ] && echo "ok   C:\\Programme is there" || fail "C:\\Programme was deleted"
finish
