# wine-check.sh: sourced by make-template.sh and wine-lib.sh.
#
# The Windows programs under test are 32-bit (the win32 build, what ships) or x86-64 (the win64
# build, the same sources for machines whose Wine runs only 64-bit programs). SETUP_WINE_ARCH
# (set by setup_add_wine_test) says which; sourcing this file sets WINEARCH to match and, for
# win64, puts the 64-bit loader first on PATH as `wine`.
export WINEARCH=${SETUP_WINE_ARCH:-win32}
if [ "$WINEARCH" = win64 ]; then
  _wine64_bin="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine64-bin"
  case ":$PATH:" in
    *":$_wine64_bin:"*) ;;
    *) export PATH="$_wine64_bin:$PATH" ;;
  esac
fi

# wine_unusable_reason: prints why Wine cannot run the programs of this build on this machine,
# or nothing when it can. Wine's 32-bit loader is an i386 Linux program; a kernel or sandbox
# without 32-bit support refuses to execute it ("Exec format error"), and then no Wine test of
# the 32-bit build can say anything about the programs (the win64 build's tests can). Any other
# failure of the loader is not a reason to skip: the tests are to fail and show it.
wine_unusable_reason() {
  if [ "$WINEARCH" = win64 ] && [ ! -x /usr/lib/wine/wine64 ]; then
    echo "Wine's 64-bit loader is not installed (Debian package wine64)"
    return
  fi
  # The programs themselves (type -P): wine-lib.sh defines a shell function `wine` of its own.
  if ! type -P wine >/dev/null || ! type -P wineserver >/dev/null; then
    echo "wine is not installed"
    return
  fi
  # run-test.sh found that 32-bit programs cannot run here, neither natively nor emulated.
  if [ -n "${SETUP_WINE_UNAVAILABLE:-}" ]; then
    echo "$SETUP_WINE_UNAVAILABLE"
    return
  fi
  local out
  if ! out=$(WINEDEBUG=-all command wine --version 2>&1); then
    case "$out" in
      *"Exec format error"*)
        echo "this machine cannot execute 32-bit programs (Wine's loader: Exec format error) and no emulator runs them (tests/e2e/harness/emulation.sh); the win64 preset runs the same tests" ;;
    esac
  fi
}
