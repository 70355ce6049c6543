#!/usr/bin/env bash
# selftest.sh <sysquery.exe>: the harness itself. The Windows version can be changed between
# runs in one prefix, the change never reaches the template, the profile folders belong to the
# prefix, the display takes screenshots, and an expectation that fails inside a subshell still
# fails the test.
source "$WINE_HARNESS/wine-lib.sh"

wine_prefix_new winxp
cp "$1" "$DRIVE_C/sysquery.exe"
for version in "winxp|Windows XP" "win98|Windows 98SE" "win2k|Windows 2000"; do
  wine_set_version "${version%|*}"
  expect_eq "GetOSName under ${version%|*}" "${version#*|}" \
    "$(wine_run 'C:\sysquery.exe' | grep -a '^GetOSName=' | cut -d= -f2)"
done
expect_eq "template registry untouched" 0 "$(grep -c '"Version"=' "$WINE_TEMPLATE/user.reg" || true)"

# The profile's desktop is a folder of this prefix, not a link to a folder of the host.
desktop="$DRIVE_C/users/$(id -un)/Desktop"
[ -d "$desktop" ] && [ ! -L "$desktop" ] || fail "the desktop $desktop is no folder of the prefix"

wine_screenshot "$WINE_TEST_WORK/screen.png"
expect_eq "screenshot" "PNG 1024x768" "$(identify -format '%m %wx%h' "$WINE_TEST_WORK/screen.png")"

# A failure recorded in a subshell counts: checked here, then taken back.
(expect_eq "deliberate mismatch" a b) 2>/dev/null
if [ -s "$WINE_TEST_WORK/failures" ]; then
  rm "$WINE_TEST_WORK/failures"
  echo "ok   a failure inside a subshell is recorded"
else
  fail "a failure inside a subshell was lost"
fi
finish
