#!/usr/bin/env bash
# bench/wine/install_many.sh <build dir> N [runs]: an unattended installation of N small files
# under Wine against a plain Win32 copy loop over the same files, pair by pair.
#
#   bench/wine/install_many.sh build/win64 3000 5
#   BENCH_SWITCH=/QUIET bench/wine/install_many.sh build/win32 3000 3
#   BENCH_REQUESTS=1 bench/wine/install_many.sh build/win64 500 1
#
# The medium: N files of 12 bytes in one folder (C:\CD, as bench/install/sim_install.sh makes
# it), with Setup.exe of the build, its Setup.lst and the two texts. Each run, in a prefix made
# from the Wine tests' template (build/bench-wine), times
#   - `Setup.exe /s` (or the switch in BENCH_SWITCH: /QUIET, /PASSIVE): the wizard driven
#     through its pages, the N files copied into C:\Programme\Bench, Uninstal.exe, the log, the
#     program group, the uninstall entry;
#   - `copy_files.exe C:\CD C:\copy` (bench/wine/copy_files): CopyFileW for every file of C:\CD,
#     the N files and the four others.
# The two alternate which goes first, so that the load of a shared machine falls on both alike.
# Before each run both targets are removed (the uninstall entry and the group are overwritten).
# A 32-bit build runs under qemu's emulator where the machine cannot execute 32-bit code (and
# with BENCH_EMULATION=1 everywhere).
#
# Fixed waits: an unattended run spends 2.2 s waiting by design before it copies anything: the
# background window opens the wizard 200 ms after the message loop starts, and the unattended
# driver acts 2000 ms after the wizard is shown (both are message-loop timers, nothing runs
# meanwhile); under /QUIET and /PASSIVE the driver acts at once, so 0.2 s. That wait is
# subtracted from Setup's wall time ("net"); CPU time is not touched. Both programs pay Wine's
# start of a process.
#
# Times: wall, and user + system of the program's process (GNU time), and the CPU time the
# prefix's wineserver spent during the run (read from /proc: every file operation goes through
# it). Each run checks that the installation completed: the log names N + 1 files (the N and
# Uninstal.exe), and the copy holds N + 4 files. Prints one line per run and the medians.
#
# BENCH_SETUP_EXE=<path> times another Setup.exe (an earlier build's) in the same way.
#
# BENCH_SYSCALLS=1 counts each program's system calls (strace -f -c, the program and what it
# starts; the folder listings are the getdents64 calls), printed after each run.
#
# BENCH_REQUESTS=1 counts as well: the wineserver traces every request (wineserver -d1), and
# the requests it answered during each program's run are printed by kind. The trace slows
# everything down: times of such a run are no figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:?usage: install_many.sh <build dir> N [runs]}")
n=${2:?usage: install_many.sh <build dir> N [runs]}
runs=${3:-3}
switch=${BENCH_SWITCH:-/s}
case "${switch^^}" in
  /S) fixed_wait=2.2 ;;
  /QUIET | /PASSIVE) fixed_wait=0.2 ;;
  *) echo "BENCH_SWITCH=$switch: one of /s, /QUIET, /PASSIVE" >&2; exit 2 ;;
esac

setup_exe=${BENCH_SETUP_EXE:-$build/src/main/setup_exe/Setup.exe}
copy_exe=$build/bench/wine/copy_files/copy_files.exe
for f in "$setup_exe" "$copy_exe"; do
  [ -f "$f" ] || { echo "missing $f: build the targets setup_exe and copy_files" >&2; exit 1; }
done

# shellcheck source=bench_prefix.sh
source "$root/bench/wine/bench_prefix.sh"
bench_emulated "$@"
bench_prefix install_many

cd_dir=$DRIVE_C/CD
mkdir -p "$cd_dir"
cp "$setup_exe" "$cd_dir/Setup.exe"
{
  printf '%s\r\n' '[General]' 'Name=Bench' 'defaultPath=C:\Programme\Bench' '[StartMenu]' \
    'Folder=Bench' '[Group]' 'Name=Bench' '[programfiles]'
  seq 1 "$n" | awk '{ printf "%d=F%05d.DAT\r\n", $1, $1 }'
} >"$cd_dir/Setup.lst"
(cd "$cd_dir" && seq 1 "$n" | awk '{ f = sprintf("F%05d.DAT", $1); printf "file %05d\r\n", $1 > f; close(f) }')
printf 'Neu\r\n' >"$cd_dir/Liesmich.txt"
printf 'Vertrag\r\n' >"$cd_dir/Vertrag.Txt"
cp "$copy_exe" "$DRIVE_C/copy_files.exe"

# One server for the whole benchmark, started here so that its CPU time can be read; when
# counting, it traces every request it answers (debug level 1).
server_trace=
if [ "${BENCH_REQUESTS:-0}" = 1 ]; then
  server_trace=$WINE_TEST_WORK/server.trace
  wineserver -p -f -d1 2>"$server_trace" &
else
  wineserver -p -f &
fi
server=$!
sleep 0.5
wine cmd /c exit >/dev/null 2>&1 # the prefix's own processes are started once, before timing
tick=$(getconf CLK_TCK)
server_cpu() { awk -v t="$tick" '{ printf "%.2f", ($14 + $15) / t }' "/proc/$server/stat"; }

target=$DRIVE_C/Programme/Bench
copy_target=$DRIVE_C/copy
timed() { # timed <out file> <program> [args...]: "wall user sys server" of one program
  local out=$1 before after
  shift
  before=$(server_cpu)
  local traced=0
  [ -z "${server_trace:-}" ] || traced=$(wc -l <"$server_trace")
  local tracer=()
  [ "${BENCH_SYSCALLS:-0}" = 0 ] || tracer=(strace -f -c -o "$out.syscalls")
  /usr/bin/time -f '%e %U %S' -o "$out.time" timeout 3600 "${tracer[@]}" wine "$@" >"$out.log" 2>&1
  # What the server traced meanwhile: this program's requests and its children's (the prefix's
  # own processes are idle then).
  [ -z "${server_trace:-}" ] || tail -n +"$((traced + 1))" "$server_trace" >"$out.trace"
  after=$(server_cpu)
  echo "$(cat "$out.time") $(echo "$after - $before" | bc)" >"$out"
}
run_setup() {
  timed "$WINE_TEST_WORK/setup.t" 'C:\CD\Setup.exe' "$switch"
  local log logged
  log=$(find "$target" -maxdepth 1 -iname install1.log | head -n 1)
  logged=$(tr -d '\r' <"${log:-/dev/null}" | grep -c '^File' || true)
  [ "$logged" -eq $((n + 1)) ] || { echo "the log names $logged files, not $((n + 1))" >&2; exit 1; }
}
run_copy() {
  timed "$WINE_TEST_WORK/copy.t" 'C:\copy_files.exe' 'C:\CD' 'C:\copy'
  local copied
  copied=$(find "$copy_target" -maxdepth 1 -type f | wc -l)
  [ "$copied" -eq $((n + 4)) ] || { echo "the copy holds $copied files, not $((n + 4))" >&2; exit 1; }
}

# requests <trace>: the requests in a +server trace by kind (replies are left out), the
# commonest first, with their number per file of the N. Setup's fixed part (its start, the
# wizard, the shortcuts) is in the figures too: the difference between two N gives the cost of
# a file alone.
requests() {
  grep -E '^[0-9a-f]+: [a-z_]+\(' "$1" | grep -v ') = ' | sed -E 's/^[0-9a-f]+: ([a-z_]+)\(.*/\1/' |
    sort | uniq -c | sort -rn |
    awk -v n="$n" '{ total += $1; if (NR <= 12) line = line sprintf(", %s %d", $2, $1) }
      END { printf "  %d requests (%.2f per file)%s\n", total, total / n, line }'
}

echo "N=$n, $runs runs, $(basename "$build") build ($switch, ${BENCH_WAY:-native}), $(wine --version), $(nproc) processors"
results=$WINE_TEST_WORK/results
: >"$results"
for run in $(seq 1 "$runs"); do
  rm -rf "$target" "$copy_target"
  if [ $((run % 2)) -eq 1 ]; then run_setup; run_copy; else run_copy; run_setup; fi
  read -r sw su ss sv <"$WINE_TEST_WORK/setup.t"
  read -r cw cu cs cv <"$WINE_TEST_WORK/copy.t"
  net=$(echo "$sw - $fixed_wait" | bc)
  echo "$net $su $ss $sv $cw $cu $cs $cv" >>"$results"
  printf 'run %d: Setup %s s wall (%s s net), %s user, %s sys, server %s | copy %s s wall, %s user, %s sys, server %s | ratio %.2f\n' \
    "$run" "$sw" "$net" "$su" "$ss" "$sv" "$cw" "$cu" "$cs" "$cv" "$(echo "$net / $cw" | bc -l)"
  echo "  load: $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ "${BENCH_REQUESTS:-0}" = 1 ]; then
    echo " Setup:"; requests "$WINE_TEST_WORK/setup.t.trace"
    echo " copy:"; requests "$WINE_TEST_WORK/copy.t.trace"
  fi
  if [ "${BENCH_SYSCALLS:-0}" = 1 ]; then
    for program in setup copy; do
      # strace -c: % time, seconds, usecs/call, calls, [errors,] name; the calls are column 4.
      echo " $program: $(awk '$NF == "total" { total = $4 }
        $NF ~ /^(getdents64|openat|newfstatat|read|write)$/ { line = line ", " $NF " " $4 }
        END { print total " system calls" line }' "$WINE_TEST_WORK/$program.t.syscalls")"
    done
  fi
done
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
col() { awk -v c="$1" '{ print $c }' "$results" | median; }
ratios() { awk -v a="$1" -v b="$2" '{ printf "%.3f\n", $a / $b }' "$results" | median; }
cpu() { awk -v a="$1" -v b="$2" -v c="$3" '{ printf "%.2f\n", $a + $b + $c }' "$results" | median; }
echo "median: Setup $(col 1) s net wall, $(cpu 2 3 4) s CPU (process + server);" \
  "copy $(col 5) s wall, $(cpu 6 7 8) s CPU; ratio of pairs: wall $(ratios 1 5)," \
  "CPU $(awk '{ printf "%.3f\n", ($2 + $3 + $4) / ($6 + $7 + $8) }' "$results" | median)"
wineserver -k >/dev/null 2>&1 || true
wait "$server" 2>/dev/null || true
