#!/usr/bin/env bash
# bench/wine/install_uninstall.sh <Windows build dir> <native build dir> [runs]: a whole
# installation and uninstallation under Wine of a medium of 2000 files, 100 MB before
# compression, half of them compressed with the native `hzl` (bench/install/mixed_medium.sh),
# against the plain way to the same files, pair by pair (the order alternates, so that the load
# of a shared machine falls on both alike):
#   install:   `Setup.exe /s` from C:\CD into C:\Programme\Bench, against
#              `copy_files.exe C:\CD C:\copy /expand` (bench/wine/copy_files): CopyFileW for each
#              plain file and, there being no Windows build of hzl, the product's decoder in
#              memory for each compressed one (read whole, expanded, one WriteFile);
#   uninstall: `C:\Programme\Bench\Uninstal.exe /QUIET`, against `cmd /c rmdir /s /q C:\copy`.
# Fixed waits: both Setup.exe /s and Uninstal.exe /QUIET wait 2.2 s by design before they act
# (the wizard or uninstall window opens 200 ms after the message loop starts, the unattended
# driver acts 2000 ms later); they are subtracted from their wall times ("net"). The
# uninstaller's pause after each deleted file is not made under /QUIET.
# Each run checks that every installed file equals its original, and that the uninstallation
# removed every installed file (its batch file then removes Uninstal.exe and the folder; the
# next run waits for that). Times: wall and user + sys of the program (GNU time), plus the CPU
# time of the prefix's wineserver during the run. Prints one line per run and the medians.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
usage="usage: install_uninstall.sh <Windows build dir> <native build dir> [runs]"
build=$(realpath "${1:?$usage}")
native=$(realpath "${2:?$usage}")
runs=${3:-3}
fixed_wait=2.2

setup_exe=$build/src/main/setup_exe/Setup.exe
copy_exe=$build/bench/wine/copy_files/copy_files.exe
hzl=$native/src/main/hzl/hzl
for f in "$setup_exe" "$copy_exe" "$hzl"; do
  [ -f "$f" ] || { echo "missing $f: build setup_exe and copy_files, and the native hzl" >&2; exit 1; }
done

# shellcheck source=bench_prefix.sh
source "$root/bench/wine/bench_prefix.sh"
# shellcheck source=../install/mixed_medium.sh
source "$root/bench/install/mixed_medium.sh"
bench_prefix install_uninstall

work=$WINE_TEST_WORK/medium-work
echo "building the medium (2000 files, 100 MB) ..."
mixed_medium "$hzl" "$work"
cd_dir=$DRIVE_C/CD
mv "$work/medium" "$cd_dir"
cp "$setup_exe" "$cd_dir/Setup.exe"
cp "$copy_exe" "$DRIVE_C/copy_files.exe"
echo "medium: $(du -sb "$cd_dir" | cut -f1) bytes"

wineserver -p -f &
server=$!
sleep 0.5
wine cmd /c exit >/dev/null 2>&1
tick=$(getconf CLK_TCK)
server_cpu() { awk -v t="$tick" '{ printf "%.2f", ($14 + $15) / t }' "/proc/$server/stat"; }

target=$DRIVE_C/Programme/Bench
copy=$DRIVE_C/copy
timed() { # timed <result file> <fixed wait> <program> [args...]: "net wall, user+sys, server"
  local out=$1 wait=$2 before after
  shift 2
  before=$(server_cpu)
  /usr/bin/time -f '%e %U %S' -o "$out.time" timeout 3600 wine "$@" >"$out.log" 2>&1 ||
    { echo "failed: $*" >&2; exit 1; }
  after=$(server_cpu)
  awk -v w="$wait" -v s="$(echo "$after - $before" | bc)" \
    '{ printf "%.2f %.2f %.2f\n", $1 - w, $2 + $3, s }' "$out.time" >"$out"
}
installed_count() { { find "$1" -maxdepth 1 -type f -iname 'F????.*' 2>/dev/null || true; } | wc -l; }
setup_install() {
  timed "$work/si" "$fixed_wait" 'C:\CD\Setup.exe' /s
  mixed_check "$target" "$work" || { echo "the installation differs from the medium" >&2; exit 1; }
}
copy_install() {
  timed "$work/ci" 0 'C:\copy_files.exe' 'C:\CD' 'C:\copy' /expand
  mixed_check "$copy" "$work" "$work/expected-medium-names.md5" ||
    { echo "the copy differs from the medium" >&2; exit 1; }
}
setup_uninstall() {
  timed "$work/su" "$fixed_wait" 'C:\Programme\Bench\Uninstal.exe' /QUIET
  local left
  left=$(installed_count "$target")
  [ "$left" -eq 0 ] || { echo "$left installed files left after the uninstallation" >&2; exit 1; }
  # The uninstaller's batch file removes Uninstal.exe and the folder after it has ended.
  for _ in $(seq 1 120); do [ -e "$target" ] || break; sleep 0.5; done
}
copy_uninstall() {
  timed "$work/cu" 0 cmd /c rmdir /s /q 'C:\copy'
  [ ! -e "$copy" ] || { echo "C:\\copy is still there" >&2; exit 1; }
}

echo "$runs runs, $(basename "$build") build, $(wine --version), $(nproc) processors"
: >"$work/results"
for run in $(seq 1 "$runs"); do
  rm -rf "$target" "$copy"
  if [ $((run % 2)) -eq 1 ]; then setup_install; copy_install; else copy_install; setup_install; fi
  if [ $((run % 2)) -eq 1 ]; then setup_uninstall; copy_uninstall; else copy_uninstall; setup_uninstall; fi
  line=$(cat "$work/si" "$work/ci" "$work/su" "$work/cu" | tr '\n' ' ')
  echo "$line" >>"$work/results"
  read -r siw sic sis ciw cic cis suw suc sus cuw cuc cus <<<"$line"
  echo "run $run: install: Setup $siw s net ($sic s CPU, server $sis), copy $ciw s ($cic s CPU," \
    "server $cis); uninstall: Uninstal $suw s net ($suc s CPU, server $sus), rmdir $cuw s" \
    "($cuc s CPU, server $cus); load $(cut -d' ' -f1 /proc/loadavg)"
done
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
col() { awk -v c="$1" '{ print $c }' "$work/results" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.2f\n", $a / $b }' "$work/results" | median; }
cpu_ratio() { awk -v a="$1" -v b="$2" '{ printf "%.2f\n", ($a + $(a + 1)) / ($b + $(b + 1)) }' "$work/results" | median; }
echo "median install:   Setup $(col 1) s net wall, $(col 2) + $(col 3) s CPU (process + server);" \
  "copy $(col 4) s wall, $(col 5) + $(col 6) s CPU; ratio of pairs: wall $(ratio 1 4), CPU $(cpu_ratio 2 5)"
echo "median uninstall: Uninstal $(col 7) s net wall, $(col 8) + $(col 9) s CPU;" \
  "rmdir $(col 10) s wall, $(col 11) + $(col 12) s CPU; ratio of pairs: wall $(ratio 7 10), CPU $(cpu_ratio 8 11)"
wineserver -k >/dev/null 2>&1 || true
wait "$server" 2>/dev/null || true
