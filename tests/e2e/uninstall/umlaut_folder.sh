#!/usr/bin/env bash
# umlaut_folder.sh <Setup.exe> <winctl.exe>: a program folder with an umlaut,
# C:\Programme\Müller, and a temporary folder with blanks. The command interpreter reads the
# self-deleting batch file in the OEM code page, and the batch must be started as one path
# although a program named like the first word of the temporary folder ("C:\Temp.exe") lies
# in the way: after "Ja, Dateien löschen !!" the folder and Uninstal.exe are gone once the
# uninstaller has ended, and the batch file has deleted itself.
source "$WINE_HARNESS/wine-lib.sh"
source "$(dirname "$0")/hand_made_log.sh"

usage="usage: umlaut_folder.sh <Setup.exe> <winctl.exe>"
setup_exe=${1:?$usage}
winctl_exe=${2:?$usage}

wine_prefix_new winxp
target="$DRIVE_C/Programme/Müller"
temp='C:\Temp mit Leerzeichen'
temp_unix="$DRIVE_C/Temp mit Leerzeichen"
mkdir -p "$temp_unix"
for name in TEMP TMP; do
  wine reg add 'HKCU\Environment' /v "$name" /t REG_SZ /d "$temp" /f >/dev/null
done
# Started unquoted, the batch's command line would start this program instead (a harmless one
# that only prints how it is used).
cp "$winctl_exe" "$DRIVE_C/Temp.exe"
put_uninstaller "$setup_exe" "$target" \
  '[General]' 'Name=Müller' \
  '[InstalledFiles]' 'File1=c:\programme\müller\müller.hlp' 'File2=c:\programme\müller\uninstal.exe' \
  '[Group]' 'Name=Müller' '[StartMenu]' 'Folder=Müller'
printf 'Hilfe\r\n' >"$target/Müller.hlp"
printf 'eigene Daten\r\n' >"$target/Notiz.txt"

uninstall_answering_yes "$winctl_exe" 'C:\Programme\Müller\Uninstal.exe' 'c:\programme\müller'

[ ! -e "$target" ] && echo "ok   the program folder is gone" ||
  fail "the program folder is still there: $(ls -A "$target" | tr '\n' ' ')"
expect_eq "batch files left in the temporary folder" "" \
  "$(find "$temp_unix" -maxdepth 1 -iname '$*.bat')"
# The empty file that reserved the batch file's name goes with it.
expect_eq "names taken in the temporary folder" 0 \
  "$(find "$temp_unix" -maxdepth 1 -iname '$*.tmp' | wc -l)"
finish
