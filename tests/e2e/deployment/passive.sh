#!/usr/bin/env bash
# passive.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: Setup.exe
# and its uninstaller under /PASSIVE in a fresh Windows XP prefix. The run shows its progress
# window with the program's name, the file at hand and the progress bar, asks nothing, closes
# the window by itself and ends with the code of /QUIET.
#
# The window lasts as long as the run, well under a second for the demo, and a program that
# copies answers others only between its files; so that there is time to look at it, the
# medium gets 400 more small files.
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
group="$(start_menu_of "$profile")/Programs/Demo"
target="$DRIVE_C/Programme/Demo"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo'

# The program files after the three of the demo: Datei4.txt to Datei403.txt.
{
  tr -d '\r' <"$DRIVE_C/CD/Setup.lst" | sed '/^3=Vertrag.Txt$/q'
  for i in $(seq 4 403); do
    echo "$i=Datei$i.txt"
    echo "Datei $i" >"$DRIVE_C/CD/Datei$i.txt"
  done
  tr -d '\r' <"$DRIVE_C/CD/Setup.lst" | sed '1,/^3=Vertrag.Txt$/d'
} | sed 's/$/\r/' >"$WINE_TEST_WORK/Setup.lst"
mv "$WINE_TEST_WORK/Setup.lst" "$DRIVE_C/CD/Setup.lst"
grep -q '^403=Datei403.txt' "$DRIVE_C/CD/Setup.lst" || fail "the files could not be added"

echo "== Setup.exe /PASSIVE"
# Looking from the start, so that the window is seen while it is there.
winctl_run 60 --timeout 30000 texts Demo >"$WINE_TEST_WORK/texts.txt" 2>&1 &
looker=$!
sleep $((2 * ${SETUP_WINE_TIME_FACTOR:-1}))
(quiet status 'C:\CD\Setup.exe' /PASSIVE '/LOG=C:\passive.log'
  echo "$status" >"$WINE_TEST_WORK/install.code") &
installer=$!
wait "$looker" || true
texts=$(cat "$WINE_TEST_WORK/texts.txt")
# The first look may come before the first file; the window is looked at again while it copies
# (a look takes a fraction of a second: a short pause between two).
until=$((SECONDS + 60 * ${SETUP_WINE_TIME_FACTOR:-1}))
while [ "$SECONDS" -lt "$until" ]; do
  [[ $texts == *Datei* ]] && break
  kill -0 "$installer" 2>/dev/null || break
  sleep 0.2
  texts=$(winctl_run 60 --timeout 10000 texts Demo 2>&1 || true)
done
printf '%s\n' "$texts"
expect_match "the window shows the program's name" $'\n[^|]*\\|on\\|Demo\n' "$texts"
expect_match "the window shows the file being installed" \
  '\|C:\\Programme\\Demo\\Datei[0-9]+\.txt' "$texts"
expect_match "the window shows how far the run is" '\|[0-9]+%' "$texts"
expect_eq "the window has no buttons" "" "$(grep -i '^button|' <<<"$texts" || true)"
ctl gone Demo >/dev/null || fail "the progress window did not close by itself"
wait "$installer" || true
expect_eq "passive installation: exit code" 0 "$(cat "$WINE_TEST_WORK/install.code" 2>/dev/null)"
log="$DRIVE_C/passive.log"
for f in DEMO.EXE Liesmich.txt Vertrag.Txt Datei4.txt Datei403.txt Uninstal.exe; do
  exists "$f" "$target/$f"
done
logged "log ends with the exit code" 'exit code 0' "$log"
expect_eq "uninstall entry" '"C:\Programme\Demo\Uninstal.exe"' \
  "$(wine_reg_query "$key" UninstallString)"
exists "the program group" "$group"

echo "== Uninstal.exe /PASSIVE"
quiet status 'C:\Programme\Demo\Uninstal.exe' /PASSIVE '/LOG=C:\uninstall.log'
expect_eq "passive uninstallation: exit code" 0 "$status"
logged "uninstall log ends with the exit code" 'exit code 0' "$DRIVE_C/uninstall.log"
gone "DEMOLIB.DLL" "$DRIVE_C/windows/DEMOLIB.DLL"
gone "the program group" "$group"
expect_eq "uninstall entry" "" "$(wine_reg_query "$key" UninstallString || true)"
wait_gone "$target"
gone "the program folder" "$target"
finish
