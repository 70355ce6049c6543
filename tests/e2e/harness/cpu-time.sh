#!/usr/bin/env bash
# cpu-time.sh <command> [args...]: runs the command and prints its wall time and the CPU time of
# its whole process tree, also of processes that left it (Wine's servers and programs, Xvfb),
# which GNU time cannot see: the command runs in a cpuacct cgroup of its own (cgroup v1, as root).
# Prints the load average at the start and the end, as the figures depend on it.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: cpu-time.sh <command> [args...]" >&2; exit 2; }
root=/sys/fs/cgroup/cpuacct
[ -w "$root" ] || { echo "cpu-time.sh: no writable cpuacct cgroup at $root" >&2; exit 2; }
group="$root/cpu-time.$$"
mkdir "$group"
# The group is removed once its last process has ended (a lingering wineserver ends 5 s after
# its last program).
cleanup() {
  local _
  for _ in $(seq 1 100); do
    rmdir "$group" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "cpu-time.sh: $group still has processes; remove it later" >&2
}
trap cleanup EXIT
echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
start=$(date +%s.%N)
status=0
bash -c 'echo $$ >"$1/cgroup.procs"; shift; exec "$@"' cpu-time "$group" "$@" || status=$?
end=$(date +%s.%N)
# What the processes still running after the command use is counted up to this moment.
sleep 6
cpu=$(cat "$group/cpuacct.usage")
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
awk -v s="$start" -v e="$end" -v c="$cpu" -v st="$status" \
  'BEGIN { printf "wall %.1f s, cpu %.1f s (process tree), exit code %d\n", e - s, c / 1e9, st }' >&2
exit "$status"
