#!/usr/bin/env bash
# selftest.sh <sysquery.exe> <winctl.exe>: the harness itself. The Windows version can be changed
# between runs in one prefix, the change never reaches the template, the profile folders belong to
# the prefix, the display takes screenshots, and an expectation that fails inside a subshell still
# fails the test. The served winctl answers as a winctl of its own would, also for texts with
# blanks, umlauts and backslashes; a command over its time limit fails and says so, a driver that
# died is replaced, a command given while another one is served still runs, and the driver does
# not count as a program of the prefix that still runs.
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

# A window to drive: Wine's notepad with a file whose name and text hold blanks, an umlaut and
# backslashes (UTF-16 with its mark, so that notepad reads it as written).
cp "$2" "$WINE_TEST_WORK/winctl.exe"
# The served driver is what is tested here, also in a run that serves no other test's commands.
export SETUP_WINCTL_SERVE=1
ctl() { winctl_run 60 --timeout 30000 "$@"; }
mkdir -p "$DRIVE_C/Ä b"
printf '\xff\xfe' >"$DRIVE_C/Ä b/Ä b.txt"
printf 'C:\\Ä b\\x' | iconv -f UTF-8 -t UTF-16LE >>"$DRIVE_C/Ä b/Ä b.txt"
(WINE_TIMEOUT=120 wine_run notepad 'C:\Ä b\Ä b.txt' >/dev/null 2>&1 || true) &
editor=$!
caption="Ä b.txt - Notepad"
# The first command starts the served driver inside $(...): one that kept the caller's output
# open would hold this line until the test's time limit.
shown=$(ctl texts "$caption") || fail "no notepad window [$caption]"
expect_match "served: the window's text" '(^|'$'\n'')Edit\|on\|C:\\Ä b\\x('$'\n''|$)' "$shown"
# run_both <command...>: the same command served and in a winctl of its own give the same
# output, messages and exit code (messages without the CRs of a program's own stderr).
run_both() {
  local served alone
  served=$(ctl "$@" 2>&1 && echo "exit code 0" || echo "exit code $?")
  alone=$(SETUP_WINCTL_SERVE=0 ctl "$@" 2>&1 && echo "exit code 0" || echo "exit code $?")
  expect_eq "served as alone: $*" "${alone//$'\r'/}" "$served"
}
run_both texts "$caption"
run_both find "$caption" 'C:\Ä b\x'
run_both --timeout 200 find "$caption" 'C:\Ä b\y'
run_both --timeout 200 wait 'Kein Fenster: C:\Ä "b"'
run_both --class Edit --timeout 200 wait "$caption"
run_both settext "$caption" 1 'D:\Ö c'
run_both find "$caption" 'D:\Ö c'
run_both bogus "$caption"

# A command over its time limit fails with 124 and says so; the next one gets a new driver.
status=0
message=$(winctl_run 1 --timeout 60000 wait "Kein Fenster" 2>&1) || status=$?
expect_eq "command over its time limit: exit code" 124 "$status"
expect_match "command over its time limit: message" "did not end within" "$message"
ctl wait "$caption" || fail "no answer after a command over its time limit"
# A driver that died between two commands is replaced unseen.
kill -KILL "$(cat "$WINE_TEST_WORK/winctl-serve/pid")"
ctl wait "$caption" || fail "no answer after the served driver died"

# A command from a background job while another one is served runs in a winctl of its own.
ctl --timeout 5000 gone "$caption" >/dev/null 2>&1 &
waiter=$!
sleep $((1 * ${SETUP_WINE_TIME_FACTOR:-1}))
ctl --timeout 1000 wait "$caption" || fail "a command beside a served one failed"
wait "$waiter" && fail "the window was gone while notepad ran"

# The served driver is not a program that keeps the prefix running.
ctl close "$caption"
ctl gone "$caption" || fail "notepad did not close"
wait "$editor" || true
if wine_wait_ended 30; then
  echo "ok   no program runs after notepad ended, the served driver aside"
else
  fail "programs still run 30 s after notepad ended"
fi
finish
