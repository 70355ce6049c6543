#!/usr/bin/env bash
# backendcheck.sh <backendcheck.exe>: the Windows backend against the real API under Wine (the
# checks inside the program), the program path and the command line in CP1252, ending through
# ExitNow, and the shortcut files as a Linux reader of the format sees them.
source "$WINE_HARNESS/wine-lib.sh"

WINE_NO_DISPLAY=1 wine_prefix_new winxp
mkdir -p "$DRIVE_C/Programme Ä" "$DRIVE_C/Check"
cp "$1" "$DRIVE_C/Programme Ä/backendcheck.exe"
out="$WINE_TEST_WORK/out.txt"
status=0
wine_run 'C:\Programme Ä\backendcheck.exe' 'C:\Check' 'Größe' 'zwei Wörter' >"$out" || status=$?
cat "$out"
expect_eq "exit code" 0 "$status"
expect_match "summary" '^ok [1-9][0-9]* checks, 0 mismatches$' "$(tail -n 1 "$out")"
expect_eq ProgramPath "$(to_cp1252 'C:\Programme Ä\backendcheck.exe')" "$(kv ProgramPath "$out")"
expect_eq Arguments "$(to_cp1252 $'C:\\Check\nGröße\nzwei Wörter')" \
  "$(grep -a '^Argument=' "$out" | cut -d= -f2-)"

status=0
wine_run 'C:\Programme Ä\backendcheck.exe' exitnow 7 >/dev/null || status=$?
expect_eq "exit code through ExitNow" 7 "$status"

# The shortcuts as liblnk reads them: target, description, working directory; the window state.
if command -v lnkinfo >/dev/null; then
  for row in "Shortcut.lnk|5" "Shortcut2.lnk|7"; do
    file=${row%|*} show=${row#*|}
    info=$(lnkinfo "$DRIVE_C/Check/$file" 2>&1 || true)
    echo "$info"
    expect_match "$file description" $'Description[[:space:]]*: Beschreibung mit Ümlaut' "$info"
    expect_match "$file working directory" $'Working directory[[:space:]]*: C:\\\\Check\\\\Arbeit' "$info"
    expect_match "$file target" 'Programm Ä\.exe' "$info"
    # The window state from the header itself (bytes 60 to 63): this lnkinfo prints 0 for it.
    expect_eq "$file show command" "$show" "$(od -An -t u4 -j 60 -N 4 "$DRIVE_C/Check/$file" | tr -d ' ')"
  done
else
  lnkinfo_missing=1
fi
# Everything else was checked; a failure there counts, but a pass without the shortcut contents
# is no pass.
if [ -n "${lnkinfo_missing:-}" ] && [ ! -s "$WINE_TEST_WORK/failures" ]; then
  wine_skip "lnkinfo (liblnk-utils) is missing: the shortcut contents were not inspected"
fi
finish
