#!/usr/bin/env bash
# readonly_drive.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: a quiet
# installation with /DIR= on a drive where nothing can be created (R: is a host folder that
# refuses new entries even to root): 1603, and the log gives the reason the system gave for
# refusing the folder ("access denied"), not that of a look at the missing folder afterwards
# ("path not found").
source "$WINE_HARNESS/wine-lib.sh"

usage="usage: readonly_drive.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <medium>"
setup_exe=${1:?$usage}
demo_exe=${2:?$usage}
demo_dll=${3:?$usage}
demo_source=${4:?$usage}

# /sys refuses new folders (EPERM), which Wine reports as access denied.
readonly_dir=/sys
if mkdir "$readonly_dir/setup-probe" 2>/dev/null; then
  rmdir "$readonly_dir/setup-probe"
  wine_skip "$readonly_dir accepts new folders here"
fi

wine_prefix_new winxp
source "$(dirname "$0")/../shell/demo_medium.sh"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$demo_source"
ln -sfn "$readonly_dir" "$WINEPREFIX/dosdevices/r:"

status=0
WINE_TIMEOUT=30 wine_run_code status 'C:\CD\Setup.exe' /QUIET '/DIR=R:\Demo\Programm' \
  '/LOG=C:\readonly.log'
expect_eq "exit code" 1603 "$status"
log="$DRIVE_C/readonly.log"
line=$(grep -F 'target directory R:\Demo\Programm is not usable' "$log" || true)
expect_match "the reason of the refusal" 'is not usable \(5: ' "$line"
finish
