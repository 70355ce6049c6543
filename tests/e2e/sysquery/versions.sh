#!/usr/bin/env bash
# versions.sh <sysquery.exe> <wine version> <expected GetOSName> <NT family 0|1>
#
# sysquery.exe under one Windows version of Wine: the version name, the NT test, the
# administrator test (Wine's user holds the Administrators group; the 95 family has no tokens),
# the profile root, the Windows directory, the names of user and computer, SourceDir of a
# program in a folder with a German name, and the write probe of a writable folder.
source "$WINE_HARNESS/wine-lib.sh"

exe=$1 version=$2 os_name=$3 nt=$4

# A console program: no display needed.
WINE_NO_DISPLAY=1 wine_prefix_new "$version"
folder="$DRIVE_C/Prüfung"
mkdir -p "$folder/Daten"
cp "$exe" "$folder/sysquery.exe"
out="$WINE_TEST_WORK/out.txt"
wine_run 'C:\Prüfung\sysquery.exe' 'C:\Prüfung\Daten' >"$out" || fail "sysquery.exe ended with $?"

expect_eq GetOSName "$os_name" "$(kv GetOSName "$out")"
expect_eq IsWindowsNT "$nt" "$(kv IsWindowsNT "$out")"
expect_eq IsAdministrator "$nt" "$(kv IsAdministrator "$out")"

profiles=$(kv GetProfilesDirectory "$out")
if [ "$nt" = 1 ]; then
  # The prefix's own profile list, %SystemDrive% resolved, naming a folder that exists.
  stored=$(wine_reg_query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\ProfileList' \
    ProfilesDirectory)
  [ -n "$stored" ] || fail "the prefix has no ProfilesDirectory value"
  expect_eq GetProfilesDirectory "${stored//%SystemDrive%/C:}" "$profiles"
  [ -d "$(wine_unix_path "$profiles")" ] || fail "profile root $profiles does not exist"
else
  # No profile list on the 95 family: the fixed fallback.
  expect_eq GetProfilesDirectory 'C:\Dokumente und Einstellungen' "$profiles"
fi

windows=$(kv GetWindowsDir "$out")
expect_eq "GetWindowsDir in small letters" 'c:\windows' "${windows,,}"
[ -d "$(wine_unix_path "$windows")" ] || fail "Windows directory $windows does not exist"

expect_eq GetCurrentUserName "$(id -un)" "$(kv GetCurrentUserName "$out")"
# Wine reports the host name up to its first dot, in capitals.
host=$(hostname)
host=${host%%.*}
expect_eq GetLocalComputerName "${host^^}" "$(kv GetLocalComputerName "$out")"
expect_eq SourceDir "$(to_cp1252 'C:\Prüfung\')" "$(kv SourceDir "$out")"

expect_eq CanWriteToDirectory 1 "$(kv CanWriteToDirectory "$out")"
leftover=$(ls -A "$folder/Daten")
expect_eq "files left by the write probe" "" "$leftover"
finish
