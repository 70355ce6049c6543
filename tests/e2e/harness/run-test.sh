#!/usr/bin/env bash
# run-test.sh <script> [args...]: how CTest starts a Wine test (and the template fixture). Runs
# the script the way this machine runs the build's programs (emulation.sh: natively, or under
# qemu's emulator in a namespace of the test's own) and says which way first; where the
# programs cannot run at all, the script's own check skips the test with the reason.
set -euo pipefail
harness="$(cd "$(dirname "$0")" && pwd)"
source "$harness/emulation.sh"

script=${1:?usage: run-test.sh <script> [args...]}
shift
way=$(wine_way)
case "$way" in
  native)
    echo "wine harness: ${SETUP_WINE_PROGRAMS:-i386} programs run natively (${SETUP_WINE_ARCH:-win32} prefix)" >&2
    exec bash "$script" "$@" ;;
  emulated)
    qemu=$(qemu_i386_path)
    echo "wine harness: 32-bit programs run under $("$qemu" --version | head -n 1) (${SETUP_WINE_ARCH:-win32} prefix), time limits x$SETUP_EMULATION_TIME_FACTOR" >&2
    export SETUP_WINE_TIME_FACTOR=$SETUP_EMULATION_TIME_FACTOR
    in_emulation "$qemu" bash "$script" "$@" ;;
  *)
    echo "wine harness: 32-bit programs cannot run here: ${way#unavailable }" >&2
    export SETUP_WINE_UNAVAILABLE="${way#unavailable }"
    exec bash "$script" "$@" ;;
esac
