#!/usr/bin/env bash
# long_paths.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>:
# Setup.exe with paths at the limit Windows sets a path without the "\\?\" prefix (259
# characters), in a fresh Windows XP prefix. Wine itself lets a program go beyond it, so what is
# checked here is the program's own care:
#   - /DIR= whose files would lie beyond the limit (the folder itself 247 characters or 260 and
#     more): 1603 at once, the log says why, no crash, nothing created; without /QUIET (an
#     unattended run with /s, whose boxes are shown) the warning box of the target directory
#     check, then 1603;
#   - /DIR= of 246 characters (the demo's longest names, "Uninstal.exe" and "Liesmich.txt",
#     reach 259): installs with 0;
#   - a user whose profile folder fills MAX_PATH (Wine names it after the Unix user, USER), so
#     that its desktop and start menu lie beyond 260 characters: 1603 before anything is
#     changed, the log names the path; without this the shortcuts were left out in silence.
source "$WINE_HARNESS/wine-lib.sh"

usage="usage: long_paths.sh <Setup.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll> <medium>"
setup_exe=${1:?$usage}
winctl_exe=${2:?$usage}
demo_exe=${3:?$usage}
demo_dll=${4:?$usage}
demo_source=${5:?$usage}

wine_prefix_new winxp
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
ctl() { winctl_run 60 --timeout 30000 "$@"; }
logged() {
  if grep -qF -- "$2" "$3" 2>/dev/null; then
    echo "ok   $1"
  else
    fail "$1: no [$2] in the log:"$'\n'"$(cut -c1-300 "$3" 2>/dev/null)"
  fi
}
# no_crash <what> <output file>: Wine reports a page fault (and starts its debugger) on stderr.
no_crash() {
  if grep -q "Unhandled\|page fault" "$2"; then
    fail "$1: Setup.exe crashed:"$'\n'"$(head -n 5 "$2")"
  else
    echo "ok   $1: no crash"
  fi
}
# quiet <status var> <output file> <switches...>: a quiet installation from the medium.
quiet() {
  local -n result=$1
  local out=$2
  shift 2
  WINE_TIMEOUT=60 wine_run_code result 'C:\CD\Setup.exe' "$@" >"$out" 2>&1
}
# dir_of <length>: a folder on C: of that many characters, in names the host can hold.
dir_of() {
  local first="C:\\Lang\\$(printf 'a%.0s' $(seq 1 120))\\"
  printf '%s%s' "$first" "$(printf 'b%.0s' $(seq 1 $(($1 - ${#first}))))"
}

source "$(dirname "$0")/../shell/demo_medium.sh"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$demo_source"

for length in 247 260 300; do
  echo "== /QUIET /DIR= of $length characters"
  dir=$(dir_of "$length")
  quiet status "$WINE_TEST_WORK/out$length.txt" /QUIET "/DIR=$dir" "/LOG=C:\\long$length.log"
  expect_eq "/DIR= of $length: exit code" 1603 "$status"
  no_crash "/DIR= of $length" "$WINE_TEST_WORK/out$length.txt"
  logged "/DIR= of $length: the reason" "target directory $dir is too long" "$DRIVE_C/long$length.log"
  logged "/DIR= of $length: the failure" "FAILED: the target directory $dir" "$DRIVE_C/long$length.log"
  [ ! -e "$(wine_unix_path "$dir")" ] && echo "ok   nothing created" ||
    fail "/DIR= of $length: the folder was created"
done

echo "== /s /DIR= of 260 characters: the box on the screen"
dir=$(dir_of 260)
(WINE_TIMEOUT=90 wine_run_code status 'C:\CD\Setup.exe' /s "/DIR=$dir" >"$WINE_TEST_WORK/shown.txt" 2>&1
 echo "$status" >"$WINE_TEST_WORK/shown.status") &
runner=$!
ctl find Warnung "Konnte Verzeichnis \"$dir\" nicht erstellen oder in das Verzeichnis kann nicht kopiert werden!" >/dev/null ||
  ctl texts Warnung || fail "no warning box for the long target directory"
ctl click Warnung OK >/dev/null || fail "the warning box could not be closed"
wait "$runner" || true
expect_eq "shown: exit code" 1603 "$(cat "$WINE_TEST_WORK/shown.status" 2>/dev/null)"
no_crash "shown" "$WINE_TEST_WORK/shown.txt"

echo "== /QUIET /DIR= of 246 characters"
dir=$(dir_of 246)
quiet status "$WINE_TEST_WORK/out246.txt" /QUIET "/DIR=$dir" '/LOG=C:\fits.log'
expect_eq "/DIR= of 246: exit code" 0 "$status"
no_crash "/DIR= of 246" "$WINE_TEST_WORK/out246.txt"
for f in Uninstal.exe Liesmich.txt DEMO.EXE; do
  [ -f "$(wine_unix_path "$dir")/$f" ] && echo "ok   $f installed" || fail "$f is missing"
done
logged "/DIR= of 246: the log ends well" 'exit code 0' "$DRIVE_C/fits.log"

echo "== a profile that fills MAX_PATH"
wine_stop
user=$(printf 'p%.0s' $(seq 1 250))
rm -rf "$DRIVE_C/Programme/Demo"
status=0
USER=$user LOGNAME=$user WINE_TIMEOUT=60 wine_run_code status 'C:\CD\Setup.exe' /QUIET \
  '/LOG=C:\profile.log' >"$WINE_TEST_WORK/profile.txt" 2>&1
expect_eq "long profile: exit code" 1603 "$status"
no_crash "long profile" "$WINE_TEST_WORK/profile.txt"
logged "long profile: the path" "FAILED: the path C:\\users\\$user" "$DRIVE_C/profile.log"
logged "long profile: the reason" "is longer than the 259 characters Windows allows a path" \
  "$DRIVE_C/profile.log"
[ ! -e "$DRIVE_C/Programme/Demo" ] && echo "ok   nothing installed" ||
  fail "long profile: the program was installed"
wine_stop
finish
