#!/usr/bin/env bash
# shell_unattended.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium> [version]: the
# demo medium installed with "/s" into a fresh prefix of that Windows version (winxp, win7,
# win10; default winxp), with no folder made by hand. Wine runs as an administrator and
# its profiles folder holds the user's own profile and "Public", so the unattended run chooses a
# profile without asking: the user's own, which the log records. In it: the program group with
# one shortcut per [Items] entry, the desktop and start-menu shortcuts of the first entry (both
# are made unattended), all in the folders the user's Windows shows; and the uninstall entry in
# HKEY_LOCAL_MACHINE.
source "$WINE_HARNESS/wine-lib.sh"
here=$(dirname "$0")
source "$here/demo_medium.sh"
source "$here/shortcut_check.sh"

setup_exe=${1:?usage: shell_unattended.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <medium>}
demo_exe=${2:?} demo_dll=${3:?} medium_source=${4:?} version=${5:-winxp}
command -v lnkinfo >/dev/null || wine_skip "lnkinfo (liblnk-utils) is not installed"

wine_prefix_new "$version"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$medium_source"

user=$(wine_run cmd /c 'echo %USERNAME%' | tr -d '\r')
profile="$DRIVE_C/users/$user"
[ -d "$profile/Desktop" ] || fail "no profile folder with a Desktop for the user [$user]"
menu=$(start_menu_of "$profile")

status=0
WINE_TIMEOUT=120 wine_run 'C:\CD\Setup.exe' /s || status=$?
expect_eq "exit code" 0 "$status"

target='C:\Programme\Demo'
log=$(find "$(wine_unix_path "$target")" -maxdepth 1 -iname install1.log | head -n 1)
[ -n "$log" ] || fail "no Install1.log in the target"
expect_eq "chosen profile in the log" "C:\\users\\$user" \
  "$(ini_section "${log:-/dev/null}" BenutzerKonto | sed -n 's/^UserName=//p')"

items=$(ini_section "$DRIVE_C/CD/Setup.lst" Items)
[ -n "$items" ] || fail "the demo's Setup.lst has no [Items]"
group="$menu/Programs/Demo"
expected_links=""
while IFS= read -r entry; do
  file=${entry%%=*} name=${entry#*=}
  expect_shortcut "group entry $name" "$group/$name.LNK" "$target\\$file" "$name" "$target"
  expected_links+="$name.LNK"$'\n'
done <<<"$items"
# Nothing but the entries' shortcuts in the group.
expect_eq "group folder" "$(sort <<<"${expected_links%$'\n'}")" \
  "$(ls "$group" 2>/dev/null | sort)"

first=$(head -n 1 <<<"$items")
file=${first%%=*} name=${first#*=}
expect_shortcut "desktop" "$profile/Desktop/$name.LNK" "$target\\$file" "$name" "$target"
expect_shortcut "start menu" "$menu/$name.LNK" "$target\\$file" "$name" "$target"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo'
expect_eq "DisplayName" "Demo deinstalieren" "$(wine_reg_query "$key" DisplayName)"
expect_eq "UninstallString" "\"$target\\Uninstal.exe\"" "$(wine_reg_query "$key" UninstallString)"
# Nothing went into German folders that this Windows does not have.
expect_eq "German folders" "" "$(find "$DRIVE_C/users" -iname 'Startmen*' 2>/dev/null)"
finish
