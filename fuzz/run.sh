#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz and runs each for a bounded time, starting from the seeds and from what earlier
# runs left in build/fuzz/corpus. Exits non-zero when a target finds a crash, a hang, an
# out-of-bounds access or a broken property; the input that did it is left in
# build/fuzz/artifacts/.
#
#   lzh_decoder_fuzz         the decoder on any stream
#   expand_file_fuzz         the expansion of any file, in memory
#   ini_file_fuzz            Setup.lst and Install1.log as the program reads and writes them
#   unattended_install_fuzz  a whole "Setup /s" from any Setup.lst on a machine in memory
#
#   fuzz/run.sh                          60 seconds per target (the test command)
#   FUZZ_SECONDS=14400 FUZZ_TIMEOUT=60 nice -n 19 fuzz/run.sh
#                                        the long run (see docs/design/reliability.md)
#   FUZZ_TARGETS="ini_file_fuzz" fuzz/run.sh    some targets only
#   FUZZ_RUNS=10000000 ...               stop each target after this many inputs
#   FUZZ_AT_ONCE=1 ...                   one target after another (default: as many at a time
#                                        as the processors hold, each with its FUZZ_JOBS)
#   FUZZ_JOBS=2 FUZZ_RUNS=5000000 ...    two processes on one target at once, sharing its corpus,
#                                        each stopping after FUZZ_RUNS inputs; the count shown is
#                                        their sum (their logs: build/fuzz/jobs-<target>/)
#
# A run of 10 minutes or more (or any run with FUZZ_SUMMARY=1) writes its summary to
# bench/fuzz-runs/<UTC time>-<target>.txt: the command, the commit it ran on, the inputs (each
# process's and their sum), the time, the rate, the corpus size, coverage, peak memory, and
# whether it found anything. Commit these files with the figures quoted from them.
#
# AddressSanitizer records no stack for each allocation here (malloc_context_size=0): that
# bookkeeping took a third of every run. A finding still stops the run; its input, run again
# with `ASAN_OPTIONS= build/fuzz/<target> <artifact>`, shows where the memory came from. Freed
# memory is held back 16 MB deep (quarantine_size_mb) rather than 256: far more than one input
# frees, so a use after free within an input is still caught, with a fifth of the memory and
# less time spent mapping pages.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
seconds=${FUZZ_SECONDS:-60}
# One input running longer than this counts as a hang. A long run under nice on a busy machine
# may want more: the timer counts wall time, and a starved process can stall for seconds.
timeout=${FUZZ_TIMEOUT:-10}
targets=${FUZZ_TARGETS:-lzh_decoder_fuzz expand_file_fuzz ini_file_fuzz unattended_install_fuzz}
runs=${FUZZ_RUNS:--1}
jobs=${FUZZ_JOBS:-1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0:quarantine_size_mb=16}
summaries=
if [ "${FUZZ_SUMMARY:-}" = 1 ] || [ "$seconds" -ge 600 ]; then summaries=$root/bench/fuzz-runs; fi
commit=$(git -C "$root" rev-parse HEAD 2>/dev/null || echo unknown)
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  commit="$commit (with uncommitted changes)"
fi

# Writes the summary of one target's run (see above): summarize <target> <status> <seconds>
# <corpus> <log>...
summarize() {
  local target=$1 status=$2 elapsed=$3 corpus=$4
  shift 4
  [ -n "$summaries" ] || return 0
  mkdir -p "$summaries"
  local file
  file=$summaries/$(date -u +%Y%m%dT%H%M%SZ)-$target.txt
  {
    echo "target: $target"
    echo "ended: $(date -u '+%Y-%m-%d %H:%M:%S UTC')"
    echo "commit: $commit"
    echo "command: FUZZ_TARGETS=$target FUZZ_SECONDS=$seconds FUZZ_RUNS=$runs FUZZ_JOBS=$jobs FUZZ_TIMEOUT=$timeout fuzz/run.sh"
    echo "ASAN_OPTIONS: $ASAN_OPTIONS"
    echo "machine: $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
    local total=0 n
    for log in "$@"; do
      n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
      echo "process $(basename "$log"): ${n:-?} inputs; peak $(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1) MB; last: $(grep -E '^#[0-9]+' "$log" | tail -n 1)"
      total=$((total + ${n:-0}))
    done
    echo "inputs: $total"
    echo "time: ${elapsed} s"
    echo "rate: $(awk -v n="$total" -v t="$elapsed" 'BEGIN { if (t > 0) printf "%.0f", n / t; else print "?" }') inputs/s over the whole time"
    echo "corpus: $(find "$corpus" -type f | wc -l) files, $(du -sk "$corpus" | cut -f1) KiB ($corpus)"
    if [ "$status" -eq 0 ]; then echo "findings: none"; else echo "findings: exit $status, artifacts in $build/artifacts"; fi
  } >"$file"
  echo "fuzz: summary in $file"
}

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $targets

mkdir -p "$build/artifacts"

# fuzz_one <target>: runs one target from its seeds and corpus for the bounded time, writes its
# summary, and returns non-zero (after showing the end of its logs) when it found anything.
fuzz_one() {
  local target=$1 corpus max_len log status started executed
  local -a flags logs
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  case $target in
    lzh_decoder_fuzz | expand_file_fuzz)
      cp "$root"/tests/lzh/data/*.hzl "$corpus"/
      # The stated length is held to 4 KiB (fuzz_input.h); longer inputs add nothing.
      max_len=4096
      ;;
    unattended_install_fuzz)
      cp "$root"/fuzz/seeds/ini/* "$corpus"/
      # A whole installation's work grows with the entries of its Setup.lst (files copied,
      # logged, listed): 1 KiB holds every section with several entries each, and runs about a
      # third more inputs a second than 2 or 4 KiB (docs/BENCHMARKS.md). The INI target reads
      # the longer files.
      max_len=1024
      ;;
    *)
      cp "$root"/fuzz/seeds/ini/* "$corpus"/
      max_len=4096
      ;;
  esac
  echo "fuzz: $target for ${seconds}s"
  flags=(-max_total_time="$seconds" -runs="$runs" -timeout="$timeout" -rss_limit_mb=2048
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-")
  log=$build/$target.log
  logs=("$log")
  started=$SECONDS
  status=0
  if [ "$jobs" -gt 1 ]; then
    # libFuzzer starts the processes and writes each one's output to fuzz-<n>.log in the
    # current folder.
    rm -rf "$build/jobs-$target"
    mkdir -p "$build/jobs-$target"
    (cd "$build/jobs-$target" &&
      "$build/$target" -jobs="$jobs" -workers="$jobs" "${flags[@]}" "$corpus") >"$log" 2>&1 ||
      status=$?
    shopt -s nullglob
    logs=("$build/jobs-$target"/fuzz-*.log)
    shopt -u nullglob
    [ ${#logs[@]} -gt 0 ] || logs=("$log")
  else
    "$build/$target" "${flags[@]}" "$corpus" 2>"$log" || status=$?
  fi
  summarize "$target" "$status" "$((SECONDS - started))" "$corpus" "${logs[@]}"
  if [ "$status" -ne 0 ]; then
    for failed_log in "${logs[@]}"; do tail -n 40 "$failed_log" >&2; done
    echo "fuzz: $target failed (exit $status); see ${logs[*]}" >&2
    return 1
  fi
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "${logs[@]}" | awk '{ n += $1 } END { print n + 0 }')
  echo "fuzz: $target ran $executed inputs in $((SECONDS - started))s ($jobs process(es)), no finding"
}

# The targets run side by side, as many at a time as there are processors for their processes:
# each still gets its whole time on a processor of its own, and the bounded run of the test
# command takes half as long on two processors.
at_once=${FUZZ_AT_ONCE:-$(($(nproc) / jobs))}
[ "$at_once" -ge 1 ] || at_once=1
failed=0
running=()
for target in $targets; do
  fuzz_one "$target" &
  running+=($!)
  if [ ${#running[@]} -ge "$at_once" ]; then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1
echo "fuzz: no findings"
