#!/usr/bin/env bash
# all_users.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium> [version]: the demo
# medium installed with "/QUIET /ALLUSERS" into a fresh prefix of that Windows version (winxp,
# win10; default win10). The program group with one shortcut per [Items] entry and the desktop
# and start-menu shortcuts of the first entry lie in the common folders that Wine names (the
# public desktop, the common start menu in ProgramData), none in the user's own profile;
# Install1.log records the profile of all users, and the quiet uninstaller removes them there.
source "$WINE_HARNESS/wine-lib.sh"
here=$(dirname "$0")
source "$here/demo_medium.sh"
source "$here/shortcut_check.sh"

setup_exe=${1:?usage: all_users.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <medium> [version]}
demo_exe=${2:?} demo_dll=${3:?} medium_source=${4:?} version=${5:-win10}
command -v lnkinfo >/dev/null || wine_skip "lnkinfo (liblnk-utils) is not installed"

wine_prefix_new "$version"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$medium_source"

user=$(wine_run cmd /c 'echo %USERNAME%' | tr -d '\r')
profile="$DRIVE_C/users/$user"
desktop=$(wine_unix_path "$(wine_run cmd /c 'echo %PUBLIC%' | tr -d '\r')\\Desktop")
menu=$(wine_unix_path "$(wine_run cmd /c 'echo %ProgramData%' | tr -d '\r')\\Microsoft\\Windows\\Start Menu")

quiet status 'C:\CD\Setup.exe' /QUIET /ALLUSERS '/LOG=C:\install.log'
expect_eq "exit code" 0 "$status"
logged "the log says for whom" 'program group and shortcuts for all users (/ALLUSERS)' \
  "$DRIVE_C/install.log"

target='C:\Programme\Demo'
log=$(find "$(wine_unix_path "$target")" -maxdepth 1 -iname install1.log | head -n 1)
[ -n "$log" ] || fail "no Install1.log in the target"
expect_eq "the profile of all users in the log" "$(wine_run cmd /c 'echo %PUBLIC%' | tr -d '\r')" \
  "$(ini_section "${log:-/dev/null}" BenutzerKonto | sed -n 's/^UserName=//p')"

items=$(ini_section "$DRIVE_C/CD/Setup.lst" Items)
while IFS= read -r entry; do
  file=${entry%%=*} name=${entry#*=}
  expect_shortcut "group entry $name" "$menu/Programs/Demo/$name.LNK" "$target\\$file" "$name" \
    "$target"
done <<<"$items"
first=$(head -n 1 <<<"$items")
file=${first%%=*} name=${first#*=}
expect_shortcut "public desktop" "$desktop/$name.LNK" "$target\\$file" "$name" "$target"
expect_shortcut "common start menu" "$menu/$name.LNK" "$target\\$file" "$name" "$target"
expect_eq "shortcuts in the user's profile" "" "$(find "$profile" -iname '*.lnk' -path '*Demo*')"

quiet status 'C:\Programme\Demo\Uninstal.exe' /QUIET '/LOG=C:\uninstall.log'
expect_eq "quiet uninstallation: exit code" 0 "$status"
gone "the group" "$menu/Programs/Demo"
gone "the desktop shortcut" "$desktop/$name.LNK"
gone "the start-menu shortcut" "$menu/$name.LNK"
finish
