#!/usr/bin/env bash
# inicheck.sh <inicheck.exe>: the INI format of WriteIniValue and ReadIniValue against Windows'
# own profile functions, in a folder with a German name (the program prints one line per
# difference and "ok ..." when there is none).
source "$WINE_HARNESS/wine-lib.sh"

WINE_NO_DISPLAY=1 wine_prefix_new winxp
mkdir -p "$DRIVE_C/Prüfung"
cp "$1" "$DRIVE_C/inicheck.exe"
out="$WINE_TEST_WORK/out.txt"
status=0
wine_run 'C:\inicheck.exe' 'C:\Prüfung\' >"$out" || status=$?
cat "$out"
expect_eq "exit code" 0 "$status"
expect_match "summary" '^ok [1-9][0-9]* checks, 0 mismatches$' "$(tail -n 1 "$out" | tr -d '\r')"
[ -n "$(ls -A "$DRIVE_C/Prüfung")" ] || fail "no INI file was written"
finish
