#!/usr/bin/env bash
# passive.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: Setup.exe
# and its uninstaller under /PASSIVE in a fresh Windows XP prefix. The run shows its progress
# window with the program's name, the file at hand and the progress bar, asks nothing, closes
# the window by itself and ends with the code of /QUIET.
#
# The window lasts as long as the run, well under a second for the demo; to look at it, one
# file of the medium is a pipe that this script fills only once it has seen the window: Setup
# copies that file, and waits for its data, while the window shows it.
source "$WINE_HARNESS/wine-lib.sh"

usage="usage: passive.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <medium>"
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

# The fourth program file, after the three of the demo.
sed -i 's/^3=Vertrag.Txt\r$/3=Vertrag.Txt\r\n4=Daten.bin\r/' "$DRIVE_C/CD/Setup.lst"
grep -q '^4=Daten.bin' "$DRIVE_C/CD/Setup.lst" || fail "Daten.bin could not be added to Setup.lst"
mkfifo "$DRIVE_C/CD/Daten.bin"

echo "== Setup.exe /PASSIVE"
(quiet status 'C:\CD\Setup.exe' /PASSIVE '/LOG=C:\passive.log'
  echo "$status" >"$WINE_TEST_WORK/install.code") &
installer=$!
texts=$(ctl find Demo 'C:\Programme\Demo\Daten.bin' && ctl texts Demo || true)
expect_match "the window shows the program's name" $'\n[^|]*\\|on\\|Demo\n' "$texts"
expect_match "the window shows the file being installed" '\|C:\\Programme\\Demo\\Daten\.bin' "$texts"
expect_match "the window shows how far the run is (4 of 6 steps)" '\|66%' "$texts"
expect_eq "the window has no buttons" "" "$(grep -i '^button|' <<<"$texts" || true)"
# The pipe's data end the copy; the run goes on to its end without anybody.
timeout 30 sh -c "printf 'Daten' >'$DRIVE_C/CD/Daten.bin'" ||
  fail "Setup did not read the file it showed"
ctl gone Demo >/dev/null || fail "the progress window did not close by itself"
wait "$installer" || true
expect_eq "passive installation: exit code" 0 "$(cat "$WINE_TEST_WORK/install.code" 2>/dev/null)"
log="$DRIVE_C/passive.log"
for f in DEMO.EXE Liesmich.txt Vertrag.Txt Daten.bin Uninstal.exe; do
  exists "$f" "$target/$f"
done
logged "the questions were answered in the log" '(not shown)' "$log"
logged "log ends with the exit code" 'exit code 0' "$log"
expect_eq "uninstall entry" '"C:\Programme\Demo\Uninstal.exe"' \
  "$(wine_reg_query "$key" UninstallString)"
exists "the program group" "$profile/Startmenü/Programme/Demo"

echo "== Uninstal.exe /PASSIVE"
quiet status 'C:\Programme\Demo\Uninstal.exe' /PASSIVE '/LOG=C:\uninstall.log'
expect_eq "passive uninstallation: exit code" 0 "$status"
logged "uninstall log ends with the exit code" 'exit code 0' "$DRIVE_C/uninstall.log"
gone "DEMOLIB.DLL" "$DRIVE_C/windows/DEMOLIB.DLL"
gone "the program group" "$profile/Startmenü/Programme/Demo"
expect_eq "uninstall entry" "" "$(wine_reg_query "$key" UninstallString)"
wait_gone "$target"
gone "the program folder" "$target"
finish
