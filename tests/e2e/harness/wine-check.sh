# wine-check.sh: sourced by make-template.sh and wine-lib.sh.
#
# wine_unusable_reason: prints why Wine cannot run the 32-bit Windows programs on this machine,
# or nothing when it can. Wine's 32-bit loader is an i386 Linux program; a kernel or sandbox
# without 32-bit support refuses to execute it ("Exec format error"), and then no Wine test can
# say anything about the programs. Any other failure of the loader is not a reason to skip: the
# tests are to fail and show it.
wine_unusable_reason() {
  if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    echo "wine is not installed"
    return
  fi
  local out
  if ! out=$(WINEDEBUG=-all wine --version 2>&1); then
    case "$out" in
      *"Exec format error"*)
        echo "this machine cannot execute 32-bit programs (Wine's loader: Exec format error)" ;;
    esac
  fi
}
