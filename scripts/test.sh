#!/usr/bin/env bash
# Builds everything and runs every test: native (plain and with sanitizers) on the simulated
# machine, then the Windows programs under Wine: the 32-bit build that ships (natively, or under
# qemu's emulator where the machine cannot execute 32-bit code: the harness decides and says
# which) and the same sources built for x86-64, whose Wine tests run on 64-bit Wine. Installs
# missing Debian packages first. Prints the time of each part and the total at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
times=()
# timed <what> <command...>: runs the command and notes how long it took.
timed() {
  local what=$1 start=$SECONDS
  shift
  "$@"
  times+=("$(printf '%-22s %3d min %02d s' "$what" $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)))")
}

run_preset() {
  local preset=$1
  echo "=== $preset ===" >&2
  cmake --preset "$preset" >/dev/null
  timed "$preset build" cmake --build --preset "$preset"
  timed "$preset tests" ctest --preset "$preset"
}

# Where the machine cannot execute 32-bit code, the 32-bit Wine suite runs under qemu's emulator
# (the harness decides and says so). SETUP_WINE_EMULATION=0 turns that run off for a quick pass;
# its tests then report themselves skipped and say why.
timed "packages" bash scripts/install-deps.sh
run_preset native
run_preset native-asan
run_preset win32
run_preset win64

if [ -x fuzz/run.sh ]; then
  echo "=== fuzzing (bounded) ===" >&2
  timed "fuzzing" fuzz/run.sh
fi
echo "=== times ===" >&2
printf '%s\n' "${times[@]}" >&2
printf '%-22s %3d min %02d s\n' total $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) >&2
echo "All tests passed." >&2
