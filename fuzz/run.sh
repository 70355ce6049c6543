#!/usr/bin/env bash
# Builds the fuzz targets of the compressed file format with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for a bounded time, starting from the
# reference vectors. Exits non-zero when a target finds a crash, a hang, an out-of-bounds access
# or a wrong output length; the input that did it is left in build/fuzz/artifacts/.
#
#   fuzz/run.sh               60 seconds per target
#   FUZZ_SECONDS=600 fuzz/run.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
seconds=${FUZZ_SECONDS:-60}

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2

mkdir -p "$build/artifacts"
for target in lzh_decoder_fuzz expand_file_fuzz; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  cp "$root"/tests/lzh/data/*.hzl "$corpus"/
  echo "fuzz: $target for ${seconds}s"
  # -timeout: one input running longer than this counts as a hang.
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$corpus" \
    2>"$build/$target.log" || {
    status=$?
    tail -n 40 "$build/$target.log" >&2
    echo "fuzz: $target failed (exit $status); see $build/$target.log" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$target.log" | tail -n 2
done
echo "fuzz: no findings"
