#!/usr/bin/env bash
# Builds everything and runs every test: native (plain and with sanitizers) on the simulated
# machine, then the Windows programs under Wine: the 32-bit build that ships (its Wine tests
# skip where the machine cannot execute 32-bit programs) and the same sources built for x86-64,
# whose Wine tests run on 64-bit Wine. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

run_preset() {
  local preset=$1
  echo "=== $preset ===" >&2
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
}

run_preset native
run_preset native-asan
run_preset win32
run_preset win64

if [ -x fuzz/run.sh ]; then
  echo "=== fuzzing (bounded) ===" >&2
  fuzz/run.sh
fi
echo "All tests passed." >&2
