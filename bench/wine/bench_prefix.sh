# Sourced by the Wine benchmarks: `bench_prefix <work folder name>` makes a fresh Windows XP-mode
# prefix from the Wine tests' template (kept under build/bench-wine, made once) with the
# harness's functions loaded. Needs $root and $build (the Windows build folder).
#
# A 32-bit build on a machine that cannot execute 32-bit code runs under qemu's user-mode
# emulator, as the Wine tests do (tests/e2e/harness/emulation.sh): `bench_emulated "$@"` at the
# top of a benchmark runs the whole script again inside the emulator's namespace when needed
# (or always, with BENCH_EMULATION=1), and sets BENCH_WAY to native or emulated for the report.
bench_emulated() {
  [ -z "${BENCH_WAY:-}" ] || return 0
  case "$build" in *win64*) export BENCH_WAY=native; return 0 ;; esac
  # shellcheck source=../../tests/e2e/harness/emulation.sh
  source "$root/tests/e2e/harness/emulation.sh"
  local way
  way=$(wine_way)
  # BENCH_EMULATION=1: emulated even where the machine could run 32-bit code itself, to measure
  # what a machine without it pays.
  if [ "$way" = native ] && [ "${BENCH_EMULATION:-0}" = 1 ]; then
    qemu_i386_path >/dev/null || { echo "BENCH_EMULATION=1: no qemu-user 9 or later" >&2; exit 1; }
    way=emulated
  fi
  case "$way" in
    native) export BENCH_WAY=native ;;
    emulated)
      export BENCH_WAY=emulated
      in_emulation "$(qemu_i386_path)" bash "$0" "$@"
      exit $? ;;
    *) echo "cannot run the 32-bit build: ${way#unavailable }" >&2; exit 1 ;;
  esac
}
bench_prefix() {
  case "$build" in *win64*) export SETUP_WINE_ARCH=win64 ;; *) export SETUP_WINE_ARCH=win32 ;; esac
  local bench_dir=$root/build/bench-wine
  export WINE_TEMPLATE=$bench_dir/template-$SETUP_WINE_ARCH
  export WINE_TEST_WORK=$bench_dir/$1
  export WINE_HARNESS=$root/tests/e2e/harness
  WINE_REUSE_TEMPLATE=1 bash "$WINE_HARNESS/make-template.sh" "$WINE_TEMPLATE"
  # shellcheck source=../../tests/e2e/harness/wine-lib.sh
  source "$WINE_HARNESS/wine-lib.sh"
  wine_prefix_new winxp
}
