#!/usr/bin/env bash
# bench/wine/startup.sh <build dir> [runs]: the time from starting Setup.exe under Wine to its
# first window, in a prefix made by scripts/demo.sh (build/demo/run/prefix, medium in C:\CD).
#
# Each run starts Setup.exe (the wizard, no switches) and polls from the Linux side with
# winctl until the window "Setup" is there, then closes it through its "Beenden" button. The
# figure includes Wine's start of the program; winctl's own start is measured alone and printed
# beside it (it runs at the same time, so it is an upper bound of what the polling adds).
# Needs Xvfb. Prints one line per run and the median.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: startup.sh <build dir> [runs]}
runs=${2:-5}
export WINEPREFIX=$root/build/demo/run/prefix
[ -d "$WINEPREFIX/drive_c/CD" ] || { echo "run scripts/demo.sh first" >&2; exit 1; }
case "$build" in *win64*) export SETUP_WINE_ARCH=win64 ;; *) export SETUP_WINE_ARCH=win32 ;; esac
# shellcheck source=../../tests/e2e/harness/wine-check.sh
source "$root/tests/e2e/harness/wine-check.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=C.UTF-8
winctl=$WINEPREFIX/drive_c/winctl.exe
cp "$build/tests/e2e/winctl/winctl.exe" "$winctl"
Xvfb :91 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=:91
sleep 1
wine cmd /c exit >/dev/null 2>&1 # the server and the prefix's programs are started once
now() { date +%s.%N; }
t0=$(now)
wine "$winctl" --timeout 100 wait NoSuchWindow >/dev/null 2>&1 || true
echo "winctl alone: $(echo "$(now) - $t0" | bc) s"
times=()
for _ in $(seq 1 "$runs"); do
  t0=$(now)
  (wine 'C:\CD\Setup.exe' >/dev/null 2>&1 &)
  wine "$winctl" --timeout 60000 wait Setup >/dev/null
  t=$(echo "$(now) - $t0" | bc)
  times+=("$t")
  echo "first window after $t s"
  wine "$winctl" click Setup Beenden >/dev/null 2>&1 || true
  wine "$winctl" --class '#32770' click Setup Ja >/dev/null 2>&1 || true
  wineserver -w
  wine cmd /c exit >/dev/null 2>&1
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " s"}'
