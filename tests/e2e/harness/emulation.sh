# emulation.sh: sourced by run-test.sh; run by CMake as `bash emulation.sh way` when it
# configures the Wine tests.
#
# How this machine runs the 32-bit programs of the build (the shipped Setup.exe and Wine's own
# 32-bit loader and processes):
#   native     the machine executes 32-bit x86 code itself;
#   emulated   it cannot, and qemu's user-mode emulator runs every 32-bit program of a test: a
#              binfmt_misc handler for i386 ELF registered in a user and mount namespace of the
#              test's own (Linux 6.7 and later give each user namespace its own binfmt_misc), so
#              nothing changes for the rest of the machine;
#   unavailable <reason>  neither: the tests skip and say why.
# SETUP_WINE_PROGRAMS (i386 or x86-64, set by CTest from the build) says whether 32-bit programs
# are run at all: an x86-64 build in a 64-bit prefix needs none.

source "$(dirname "${BASH_SOURCE[0]}")/i386-check.sh"

# How much longer every time limit of a test is when the programs are emulated: the suite runs
# two to five times slower under qemu than natively, and a start of the wizard on a busy machine
# was seen to need more than four times the native limit.
readonly SETUP_EMULATION_TIME_FACTOR=6

# qemu_i386_path: prints the emulator, or fails when none fit for Wine is installed. qemu before
# 9 cannot run Wine (each process spins for minutes and crashes).
qemu_i386_path() {
  local candidate version
  for candidate in /usr/bin/qemu-i386-static /usr/bin/qemu-i386; do
    [ -x "$candidate" ] || continue
    version=$("$candidate" --version 2>/dev/null | head -n 1)
    if [[ $version =~ version\ ([0-9]+)\. ]] && [ "${BASH_REMATCH[1]}" -ge 9 ]; then
      echo "$candidate"
      return 0
    fi
  done
  return 1
}

# in_emulation <qemu> <command> [args...]: runs the command in a user and mount namespace of its
# own in which the kernel hands every i386 ELF program to <qemu>. The F flag opens the emulator
# now, so that it is found from any mount namespace and any root a program may choose later.
in_emulation() {
  local qemu=$1
  shift
  # ELF, 32-bit, little-endian, version 1, any ABI (mask fe: System V or HP-UX), executable or
  # shared object (type 2 or 3), machine 3 (i386).
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  unshare --user --map-root-user --mount bash -c '
    set -e
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    printf "%s" ":setup-i386:M::$2:$3:$1:F" >/proc/sys/fs/binfmt_misc/register
    shift 3
    exec "$@"' in_emulation "$qemu" "$magic" "$mask" "$@"
}

# wine_way: prints native, emulated or "unavailable <reason>" (see above).
wine_way() {
  if [ "${SETUP_WINE_PROGRAMS:-i386}" != i386 ]; then
    echo native
    return
  fi
  local status=0 qemu
  i386_runs || status=$?
  # SETUP_WINE_EMULATION=force emulates also where the machine runs 32-bit code itself: to
  # measure or reproduce a run of a machine that cannot, on one that can.
  [ "$status" -ne 0 ] || [ "${SETUP_WINE_EMULATION:-1}" = force ] || status=native
  case $status in
    native) echo native; return ;;
    2) echo "unavailable no assembler (binutils) to find out whether this machine executes 32-bit code"; return ;;
  esac
  if ! qemu=$(qemu_i386_path); then
    [ "$status" -ne 0 ] || { echo "unavailable SETUP_WINE_EMULATION=force, and qemu's user-mode emulator (qemu-user 9 or later) is not installed"; return; }
    echo "unavailable this machine cannot execute 32-bit programs and qemu's user-mode emulator (qemu-user 9 or later, scripts/install-deps.sh installs it) is not installed"
    return
  fi
  # The emulated suite takes far longer than the rest of the test command; a run that cannot
  # afford it turns it off and every 32-bit test says so.
  if [ "${SETUP_WINE_EMULATION:-1}" = 0 ]; then
    echo "unavailable this machine cannot execute 32-bit programs, and the run under qemu's emulator is turned off (SETUP_WINE_EMULATION=0; set it to 1 to run the 32-bit tests emulated)"
    return
  fi
  local check
  check="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/i386-check.sh"
  if ! in_emulation "$qemu" bash -c 'source "$1"; i386_runs' i386_runs "$check" 2>/dev/null; then
    echo "unavailable this machine cannot execute 32-bit programs, and its kernel does not let a user namespace register the emulator $qemu (binfmt_misc per namespace needs Linux 6.7 or later; this is $(uname -r))"
    return
  fi
  echo emulated
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case "${1:-}" in
    way) wine_way ;;
    time-factor)
      case "$(wine_way)" in
        emulated) echo "$SETUP_EMULATION_TIME_FACTOR" ;;
        *) echo 1 ;;
      esac ;;
    *) echo "usage: emulation.sh way|time-factor" >&2; exit 2 ;;
  esac
fi
