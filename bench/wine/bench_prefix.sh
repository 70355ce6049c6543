# Sourced by the Wine benchmarks: `bench_prefix <work folder name>` makes a fresh Windows XP-mode
# prefix from the Wine tests' template (kept under build/bench-wine, made once) with the
# harness's functions loaded. Needs $root and $build (the Windows build folder).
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
