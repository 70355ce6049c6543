#!/usr/bin/env bash
# sim_install.sh SETUP_SIM N [RUNS]: an unattended installation of N small files (12 bytes each,
# one folder) through setup-sim, timed with GNU time; RUNS runs on fresh machines (default 3).
# Prints one line per run: wall, user and system seconds. The start delay of an unattended run
# (2.2 s) is simulated time and costs nothing here.
set -euo pipefail
sim=$(realpath "$1")
n=$2
runs=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
medium="$work/medium"
mkdir -p "$medium"
{
  printf '%s\r\n' '[General]' 'Name=Bench' 'defaultPath=C:\Programme\Bench' '[StartMenu]' \
    'Folder=Bench' '[Group]' 'Name=Bench' '[programfiles]'
  seq 1 "$n" | awk '{ printf "%d=F%05d.DAT\r\n", $1, $1 }'
} >"$medium/Setup.lst"
(cd "$medium" && seq 1 "$n" | awk '{ f = sprintf("F%05d.DAT", $1); printf "file %05d\r\n", $1 > f; close(f) }')
printf 'Neu\r\n' >"$medium/Liesmich.txt"
printf 'Vertrag\r\n' >"$medium/Vertrag.Txt"
printf 'MZ\r\n' >"$medium/Setup.exe"
printf 'wait 2500\n' >"$work/script"
for run in $(seq 1 "$runs"); do
  rm -rf "$work/pc"
  "$sim" --new-machine "$work/pc" --drive "D=$medium" >/dev/null
  /usr/bin/time -f "run $run: %e s wall, %U s user, %S s system" \
    "$sim" --machine "$work/pc" --script "$work/script" --journal "$work/journal" -- /s
  logged=$(tr -d '\r' <"$work/pc/drive_c/Programme/Bench/INSTALL1.LOG" | grep -c '^File')
  [ "$logged" -eq $((n + 1)) ] || { echo "the log names $logged files, not $((n + 1))" >&2; exit 1; }
done
