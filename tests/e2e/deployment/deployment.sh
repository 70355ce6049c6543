#!/usr/bin/env bash
# deployment.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>:
# Setup.exe and its uninstaller under the deployment switches in a fresh Windows XP prefix, as a
# software-distribution tool runs them. Each quiet run must end by itself within seconds (a box
# that waited would hold it until the time-out) with the exit code that says what happened:
#   - /s /QUIET /LOG= of the demo medium: 0, a log naming every file, the uninstall entry with
#     the values the software list shows (read with wine reg query);
#   - a second Setup started while an interactive one runs: 1618;
#   - Uninstal.exe /QUIET: 0, everything gone, the uninstaller too once its batch file has run;
#   - /DIR= installs there; Uninstal.exe /QUIET /PURGE then takes the folders the installation
#     made along, the user's files in them included;
#   - a medium that lacks a file, and a /DIR= that cannot be created: 1603, the log names why,
#     and no program is left running;
#   - an unknown switch: 87, under /QUIET at once, alone after a box that says why.
source "$WINE_HARNESS/wine-lib.sh"

usage="usage: deployment.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <medium>"
setup_exe=${1:?$usage}
winctl_exe=${2:?$usage}
demo_exe=${3:?$usage}
demo_dll=${4:?$usage}
demo_source=${5:?$usage}

wine_prefix_new winxp
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
ctl() { winctl_run 60 --timeout 30000 "$@"; }

source "$(dirname "$0")/../shell/demo_medium.sh"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$demo_source"
profile=$(find "$DRIVE_C/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
mkdir -p "$profile/Startmenü/Programme"
target="$DRIVE_C/Programme/Demo"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo'

echo "== a second Setup while the first one runs"
(WINE_TIMEOUT=120 wine_run 'C:\CD\Setup.exe' >/dev/null || true) &
first=$!
ctl find Setup " 1. Herzlich Willkommen!" >/dev/null || fail "the first Setup did not show its wizard"
quiet status 'C:\CD\Setup.exe' /QUIET '/LOG=C:\second.log'
expect_eq "second Setup: exit code" 1618 "$status"
logged "second Setup: the reason" 'another Setup of "Demo" is running' "$DRIVE_C/second.log"
ctl click Setup Beenden >/dev/null || fail "the first Setup did not end"
wait "$first" || true
gone "nothing installed by either" "$target"

echo "== /s /QUIET /LOG= of the demo medium"
quiet status 'C:\CD\Setup.exe' /s /QUIET '/LOG=C:\install.log'
expect_eq "quiet installation: exit code" 0 "$status"
log="$DRIVE_C/install.log"
for f in DEMO.EXE Liesmich.txt Vertrag.Txt Uninstal.exe; do
  logged "log names $f" "-> C:\\Programme\\Demo\\$f" "$log"
  exists "$f" "$target/$f"
done
logged "log names DEMOLIB.DLL" 'DEMOLIB.DLL' "$log"
logged "log names the command line" '/s /QUIET /LOG=C:\install.log' "$log"
logged "log ends with the exit code" 'exit code 0' "$log"
expect_eq "QuietUninstallString" '"C:\Programme\Demo\Uninstal.exe" /QUIET' \
  "$(wine_reg_query "$key" QuietUninstallString)"
expect_eq "InstallLocation" 'C:\Programme\Demo' "$(wine_reg_query "$key" InstallLocation)"
# Quoted, so that Windows never tries "C:\Program.exe" for a folder with blanks.
expect_eq "UninstallString" '"C:\Programme\Demo\Uninstal.exe"' "$(wine_reg_query "$key" UninstallString)"
expect_eq "DisplayIcon" '"C:\Programme\Demo\DEMO.EXE"' "$(wine_reg_query "$key" DisplayIcon)"
expect_eq "NoModify" 0x1 "$(wine_reg_query "$key" NoModify)"
expect_eq "NoRepair" 0x1 "$(wine_reg_query "$key" NoRepair)"
kib=$(( ($(du -cb "$target"/DEMO.EXE "$target"/Liesmich.txt "$target"/Vertrag.Txt \
  "$target"/Uninstal.exe "$DRIVE_C/windows/DEMOLIB.DLL" | tail -n 1 | cut -f1) + 1023) / 1024 ))
expect_eq "EstimatedSize" "$(printf '0x%x' "$kib")" "$(wine_reg_query "$key" EstimatedSize)"

echo "== Uninstal.exe /QUIET"
quiet status 'C:\Programme\Demo\Uninstal.exe' /QUIET '/LOG=C:\uninstall.log'
expect_eq "quiet uninstallation: exit code" 0 "$status"
logged "uninstall log ends with the exit code" 'exit code 0' "$DRIVE_C/uninstall.log"
gone "DEMO.EXE" "$target/DEMO.EXE"
gone "DEMOLIB.DLL" "$DRIVE_C/windows/DEMOLIB.DLL"
gone "the program group" "$profile/Startmenü/Programme/Demo"
expect_eq "uninstall entry" "" "$(wine_reg_query "$key" UninstallString)"
# The hidden batch file removes the uninstaller and the folder after it has ended.
wait_gone "$target"
gone "the program folder" "$target"

echo "== /DIR= and Uninstal.exe /QUIET /PURGE"
other="$DRIVE_C/Firma/Demo"
quiet status 'C:\CD\Setup.exe' /QUIET '/DIR=C:\Firma\Demo' '/LOG=C:\dir.log'
expect_eq "/DIR: exit code" 0 "$status"
exists "DEMO.EXE in the named folder" "$other/DEMO.EXE"
gone "nothing in the proposed folder" "$target"
mkdir -p "$other/Daten" && printf 'eigene Daten\r\n' >"$other/Daten/Notiz.txt"
quiet status 'C:\Firma\Demo\Uninstal.exe' /quiet /purge
expect_eq "/PURGE: exit code" 0 "$status"
wait_gone "$DRIVE_C/Firma"
gone "the folder with the user's files, which the installation made" "$other"
gone "the folder above it, which the installation made too" "$DRIVE_C/Firma"

echo "== failures end with 1603 at once"
mv "$DRIVE_C/CD/DEMOLIB.DLL" "$WINE_TEST_WORK/"
quiet status 'C:\CD\Setup.exe' /s /QUIET '/LOG=C:\missing.log'
expect_eq "missing file: exit code" 1603 "$status"
logged "missing file: the cause" 'FAILED: not installed C:\CD\DEMOLIB.DLL' "$DRIVE_C/missing.log"
logged "missing file: the system's reason" '(2: ' "$DRIVE_C/missing.log"
mv "$WINE_TEST_WORK/DEMOLIB.DLL" "$DRIVE_C/CD/"

# A failed quiet run leaves nothing behind that runs (and so no window): the prefix's server
# ends when its last program has ended.
if wine_wait_ended 30; then
  echo "ok   no program left running after the failed run"
else
  fail "a program still runs 30 s after the failed run"
  wine_stop
fi

printf 'kein Ordner' >"$DRIVE_C/Gesperrt"
quiet status 'C:\CD\Setup.exe' /QUIET '/DIR=C:\Gesperrt\Demo' '/LOG=C:\blocked.log'
expect_eq "directory not creatable: exit code" 1603 "$status"
logged "directory not creatable: the cause" \
  'FAILED: the target directory C:\Gesperrt\Demo cannot be created or written' "$DRIVE_C/blocked.log"

if wine_wait_ended 30; then
  echo "ok   no program left running after the refused target directory"
else
  fail "a program still runs 30 s after the refused target directory"
  wine_stop
fi

quiet status 'C:\CD\Setup.exe' /QUIET /BOGUS
expect_eq "unknown switch: exit code" 87 "$status"

# A misspelt switch alone opened the wizard, and a deployment tool waited for ever: now a box
# says why and the run ends with 87 (a wizard would still be waiting when the time is up).
(quiet status 'C:\CD\Setup.exe' /QUIETT; echo "$status" >"$WINE_TEST_WORK/misspelt.code") &
misspelt=$!
texts=$(ctl texts Setup || true)
expect_match "misspelt switch: the box names it" 'Unbekannter Schalter: /QUIETT' "$texts"
ctl click Setup OK >/dev/null || fail "the box of the misspelt switch could not be answered"
wait "$misspelt" || true
expect_eq "misspelt switch: exit code" 87 "$(cat "$WINE_TEST_WORK/misspelt.code" 2>/dev/null)"
finish
