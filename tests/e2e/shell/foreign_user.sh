#!/usr/bin/env bash
# foreign_user.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: the demo medium
# installed with "/s /QUIET /LOG=" by a user named "Çağrı", whose name Windows-1252 cannot write,
# in a Windows 10 prefix; then removed with "Uninstal.exe /QUIET".
#
# The program reaches the user's profile by its short (8.3) name: the log records that short
# form, never a question mark; the group and both shortcuts lie in the user's real start menu
# and desktop; the deployment log says which paths were given in their short form; and the
# uninstaller removes it all again.
source "$WINE_HARNESS/wine-lib.sh"
here=$(dirname "$0")
source "$here/demo_medium.sh"
source "$here/shortcut_check.sh"

setup_exe=${1:?usage: foreign_user.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <medium>}
demo_exe=${2:?} demo_dll=${3:?} medium_source=${4:?}
command -v lnkinfo >/dev/null || wine_skip "lnkinfo (liblnk-utils) is not installed"

# Wine takes the user's name from the Unix environment and names the profile after it.
name='Çağrı'
export USER=$name LOGNAME=$name
wine_prefix_new win10
# The template was booted for another user: an update makes this user's profile.
wine_run wineboot -u >/dev/null 2>&1 || true
wine_stop
profile="$DRIVE_C/users/$name"
[ -d "$profile/Desktop" ] || wine_skip "this Wine made no profile for the user $name"
menu=$(start_menu_of "$profile")
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$medium_source"

status=0
WINE_TIMEOUT=120 wine_run 'C:\CD\Setup.exe' /s /QUIET '/LOG=C:\install.log' || status=$?
expect_eq "installation: exit code" 0 "$status"

target='C:\Programme\Demo'
log=$(find "$(wine_unix_path "$target")" -maxdepth 1 -iname install1.log | head -n 1)
[ -n "$log" ] || fail "no Install1.log in the target"
logged=$(ini_section "${log:-/dev/null}" BenutzerKonto | sed -n 's/^UserName=//p')
# Wine makes its own short names ("_A_R~ABC"); the log holds one of them, in plain characters.
expect_match "profile in the log: a short form" '^C:\\users\\[^\\?]+$' "$logged"
[ "$logged" != "C:\\users\\$name" ] || fail "the log names the long form: $logged"
if grep -aq '?' "${log:-/dev/null}"; then fail "a question mark in Install1.log"; fi

items=$(ini_section "$DRIVE_C/CD/Setup.lst" Items)
while IFS= read -r entry; do
  file=${entry%%=*} entry_name=${entry#*=}
  expect_shortcut "group entry $entry_name" "$menu/Programs/Demo/$entry_name.LNK" \
    "$target\\$file" "$entry_name" "$target"
done <<<"$items"
first=$(head -n 1 <<<"$items")
file=${first%%=*} first_name=${first#*=}
expect_shortcut "desktop" "$profile/Desktop/$first_name.LNK" "$target\\$file" "$first_name" "$target"
expect_shortcut "start menu" "$menu/$first_name.LNK" "$target\\$file" "$first_name" "$target"

# The deployment log is UTF-8: it names the long path and the short form given for it.
expect_match "deployment log: the short form" "the path C:\\\\users\\\\$name.* is given as " \
  "$(tr -d '\r' <"$DRIVE_C/install.log")"
if grep -aq '?' "$DRIVE_C/install.log"; then fail "a question mark in the deployment log"; fi

status=0
WINE_TIMEOUT=120 wine_run 'C:\Programme\Demo\Uninstal.exe' /QUIET '/LOG=C:\uninstall.log' ||
  status=$?
expect_eq "uninstallation: exit code" 0 "$status"
[ ! -e "$menu/Programs/Demo" ] || fail "the group is still there"
[ ! -e "$profile/Desktop/$first_name.LNK" ] || fail "the desktop shortcut is still there"
[ ! -e "$menu/$first_name.LNK" ] || fail "the start-menu shortcut is still there"
[ -d "$menu/Programs" ] || fail "the user's programs folder went too"
finish
