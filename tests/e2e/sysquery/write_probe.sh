#!/usr/bin/env bash
# write_probe.sh <sysquery.exe>
#
# CanWriteToDirectory on the real file system: a writable folder that already holds a
# "FileTest.txt" (answered 1, the file kept as it was, nothing left behind), a folder given with
# a trailing backslash, a missing folder (0, nothing created) and a folder in which no file can
# be made at all (Linux's /proc, reached through Wine's drive Z:; 0).
source "$WINE_HARNESS/wine-lib.sh"

exe=$1
WINE_NO_DISPLAY=1 wine_prefix_new winxp
cp "$exe" "$DRIVE_C/sysquery.exe"
mkdir -p "$DRIVE_C/Daten"
printf 'Inhalt, der bleiben muss\r\n' >"$DRIVE_C/Daten/FileTest.txt"

probe() {
  local out="$WINE_TEST_WORK/probe.txt"
  wine_run 'C:\sysquery.exe' "$1" >"$out" || fail "sysquery.exe ended with $? for $1"
  kv CanWriteToDirectory "$out"
}

# A table of folders and the expected answer.
while IFS='|' read -r folder expected; do
  expect_eq "CanWriteToDirectory($folder)" "$expected" "$(probe "$folder")"
done <<'CASES'
C:\Daten|1
C:\Daten\|1
C:\Fehlt|0
Z:\proc|0
CASES

expect_eq "FileTest.txt kept" 'Inhalt, der bleiben muss' "$(tr -d '\r' <"$DRIVE_C/Daten/FileTest.txt")"
expect_eq "files in the probed folder" "FileTest.txt" "$(ls -A "$DRIVE_C/Daten")"
[ ! -e "$DRIVE_C/Fehlt" ] || fail "the probe created the missing folder"
finish
