#!/usr/bin/env bash
# bench/install/sim_install_uninstall.sh <native build dir> [runs]: a whole installation and
# uninstallation in setup-sim of a medium of 2000 files, 100 MB before compression, half of them
# compressed (bench/install/mixed_medium.sh), against the plain way to the same files, pair by
# pair (the order alternates, so that the load of a shared machine falls on both alike):
#   install:   `setup-sim ... -- /s` on a fresh machine, against `cp` of the plain files plus
#              `hzl expand` of each compressed one (one process per file, as a script would);
#   uninstall: `setup-sim --program C:\Programme\Bench\Uninstal.exe ... -- /QUIET`, against
#              `rm` of the same files.
# The unattended start (2.2 s) and the uninstaller's pause after each file (none under /QUIET)
# are simulated time and cost nothing here. Each run checks that every installed file equals
# its original and that the uninstallation removed them all. Times by GNU time: wall, user + sys.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:?usage: sim_install_uninstall.sh <native build dir> [runs]}")
runs=${2:-3}
sim=$build/src/main/setup_sim/setup-sim
hzl=$build/src/main/hzl/hzl
for f in "$sim" "$hzl"; do
  [ -x "$f" ] || { echo "missing $f: build the targets setup-sim and hzl" >&2; exit 1; }
done
# shellcheck source=mixed_medium.sh
source "$root/bench/install/mixed_medium.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "building the medium (2000 files, 100 MB) ..."
mixed_medium "$hzl" "$work"
printf 'MZ\r\n' >"$work/medium/Setup.exe"
echo "medium: $(du -sb "$work/medium" | cut -f1) bytes; $(nproc) processors"
printf 'wait 2500\n' >"$work/script"

target=$work/pc/drive_c/Programme/Bench
copy=$work/copy
timed() { # timed <result file> <program> [args...]: "wall user+sys"
  local out=$1
  shift
  /usr/bin/time -f '%e %U %S' -o "$out.time" "$@" >"$out.log" 2>&1 ||
    { echo "failed: $*" >&2; cat "$out.log" >&2; exit 1; }
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$out.time" >"$out"
}
setup_install=("$sim" --machine "$work/pc" --drive "D=$work/medium" --script "$work/script"
  --journal "$work/journal" -- /s)
setup_uninstall=("$sim" --machine "$work/pc" --program 'C:\Programme\Bench\Uninstal.exe'
  --script "$work/script" --journal "$work/journal" -- /QUIET)
# The plain way, as a shell script would do it: one cp for the plain files, one hzl per
# compressed file.
plain_install=(bash -c 'mkdir -p "$3" && cd "$1/medium" && xargs -d "\n" -a "$1/plain.list" cp -t "$3" &&
  while read -r packed name; do "$2" expand "$packed" "$3/$name" || exit 1; done <"$1/packed.list"' \
  _ "$work" "$hzl" "$copy")
plain_uninstall=(rm -r "$copy")
installed_count() { { find "$1" -maxdepth 1 -type f -iname 'F????.*' 2>/dev/null || true; } | wc -l; }

: >"$work/results"
for run in $(seq 1 "$runs"); do
  rm -rf "$work/pc" "$copy"
  "$sim" --new-machine "$work/pc" >/dev/null
  if [ $((run % 2)) -eq 1 ]; then
    timed "$work/si" "${setup_install[@]}"; timed "$work/pi" "${plain_install[@]}"
  else
    timed "$work/pi" "${plain_install[@]}"; timed "$work/si" "${setup_install[@]}"
  fi
  mixed_check "$target" "$work" || { echo "run $run: the installation differs from the medium" >&2; exit 1; }
  mixed_check "$copy" "$work" || { echo "run $run: the copy differs from the medium" >&2; exit 1; }
  if [ $((run % 2)) -eq 1 ]; then
    timed "$work/su" "${setup_uninstall[@]}"; timed "$work/pu" "${plain_uninstall[@]}"
  else
    timed "$work/pu" "${plain_uninstall[@]}"; timed "$work/su" "${setup_uninstall[@]}"
  fi
  left=$(installed_count "$target")
  [ "$left" -eq 0 ] || { echo "run $run: $left installed files left after the uninstallation" >&2; exit 1; }
  read -r siw sic <"$work/si"; read -r piw pic <"$work/pi"
  read -r suw suc <"$work/su"; read -r puw puc <"$work/pu"
  echo "$siw $sic $piw $pic $suw $suc $puw $puc" >>"$work/results"
  echo "run $run: install: setup-sim $siw s ($sic s CPU), cp + hzl expand $piw s ($pic s CPU);" \
    "uninstall: setup-sim $suw s ($suc s CPU), rm $puw s ($puc s CPU); load $(cut -d' ' -f1 /proc/loadavg)"
done
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
col() { awk -v c="$1" '{ print $c }' "$work/results" | median; }
ratio() { awk -v a="$1" -v b="$2" '{ printf "%.2f\n", $a / ($b > 0 ? $b : 0.01) }' "$work/results" | median; }
echo "median install:   setup-sim $(col 1) s wall, $(col 2) s CPU; cp + hzl expand $(col 3) s wall," \
  "$(col 4) s CPU; ratio of pairs: wall $(ratio 1 3), CPU $(ratio 2 4)"
echo "median uninstall: setup-sim $(col 5) s wall, $(col 6) s CPU; rm $(col 7) s wall," \
  "$(col 8) s CPU; ratio of pairs: wall $(ratio 5 7), CPU $(ratio 6 8)"
