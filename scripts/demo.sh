#!/usr/bin/env bash
# demo.sh: builds Setup.exe, the setup-medium tool and the demo application, makes the demo
# medium with setup-medium and installs it under Wine; then shows what the installation left
# behind.
#
#   scripts/demo.sh          in a window when $DISPLAY is set, else unattended ("/s") in Xvfb
#
# The application folder is build/demo/source: examples/demo/medium (Setup.lst with the installed
# names, Liesmich.txt, Vertrag.Txt) with the program DEMO.EXE and its library DEMOLIB.DLL (for
# the Windows directory). `setup-medium build` makes the medium build/demo/medium from it:
# Setup.exe, the rewritten Setup.lst, DEMO.EX_, DEMOLIB.DL_ and the texts. The Wine prefix
# stays in build/demo/run/prefix for a look afterwards.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-2}

bash scripts/install-deps.sh

# The 32-bit build is what ships, and the demo installs it wherever this machine can run it:
# natively, or under qemu's emulator where the machine cannot execute 32-bit code (the demo
# then runs once more inside the emulator's namespace, see tests/e2e/harness/emulation.sh).
# Only where neither works does it run the same sources built for x86-64 under 64-bit Wine.
source tests/e2e/harness/emulation.sh
if [ -z "${SETUP_DEMO_WAY:-}" ]; then
  way=$(SETUP_WINE_PROGRAMS=i386 wine_way)
  case "$way" in
    emulated)
      export SETUP_DEMO_WAY="the 32-bit Setup.exe under $("$(qemu_i386_path)" --version | head -n 1)"
      if [ "${SETUP_WINE_EMULATION:-}" = force ]; then
        echo "== $SETUP_DEMO_WAY: emulated as asked (SETUP_WINE_EMULATION=force)"
      else
        echo "== $SETUP_DEMO_WAY: this machine cannot execute 32-bit code itself"
      fi
      export SETUP_WINE_TIME_FACTOR=$SETUP_EMULATION_TIME_FACTOR
      in_emulation "$(qemu_i386_path)" bash "$0" "$@"
      exit $? ;;
    native) export SETUP_DEMO_WAY="the 32-bit Setup.exe, run natively" ;;
    *) export SETUP_DEMO_WAY="the x86-64 build under 64-bit Wine (${way#unavailable })" ;;
  esac
fi
preset=win32
case "$SETUP_DEMO_WAY" in
  *x86-64*) preset=win64 ;;
esac
echo "== The demo installs $SETUP_DEMO_WAY"
export SETUP_WINE_ARCH=$preset

echo "== Building setup-medium (native) and Setup.exe with the demo application ($preset)"
cmake --preset native >/dev/null
cmake --build build/native -j"$jobs" --target setup-medium
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j"$jobs" --target setup_exe demo demolib

setup_medium=build/native/src/main/setup_medium/setup-medium
setup_exe=build/$preset/src/main/setup_exe/Setup.exe
demo_exe=build/$preset/examples/demo/DEMO.exe
demo_dll=build/$preset/examples/demo/DEMOLIB.dll

work=$root/build/demo
source_dir=$work/source
medium=$work/medium
echo "== Making the demo medium in $medium"
rm -rf "$source_dir" "$medium"
mkdir -p "$source_dir"
cp examples/demo/medium/Setup.lst examples/demo/medium/Liesmich.txt \
  examples/demo/medium/Vertrag.Txt "$source_dir/"
cp "$demo_exe" "$source_dir/DEMO.EXE"
cp "$demo_dll" "$source_dir/DEMOLIB.DLL"
"$setup_medium" build "$source_dir" "$medium" --setup-exe "$setup_exe"
# Installed and uninstalled quietly on simulated Windows XP, 7, 10 and 11 by an administrator,
# a standard user and a user named outside Windows-1252, before anything ships; a run that is
# not clean is shown, and the demo goes on to Wine all the same.
echo "== Verifying the demo medium on simulated machines"
"$setup_medium" verify "$medium" || echo "== setup-medium verify found faults (above)"
# The same medium as one download: Setup.exe with the files inside.
"$setup_medium" pack "$medium" "$work/Demo-Setup.exe"

echo "== Preparing a fresh Wine prefix"
command -v wine >/dev/null || { echo "wine is not installed" >&2; exit 1; }
bash tests/e2e/harness/make-template.sh "$work/template"
host_display=${DISPLAY:-}
export WINE_TEMPLATE=$work/template WINE_TEST_WORK=$work/run WINE_HARNESS=$root/tests/e2e/harness
# The prefix stays after the run, for a look at the installation.
export WINE_KEEP_PREFIX=1
# shellcheck source=../tests/e2e/harness/wine-lib.sh
source tests/e2e/harness/wine-lib.sh
if [ -n "$host_display" ]; then
  WINE_NO_DISPLAY=1 wine_prefix_new winxp
  export DISPLAY=$host_display
  arguments=()
  export WINE_TIMEOUT=${WINE_TIMEOUT:-3600}
  echo "== Installing in a window: follow the wizard"
else
  wine_prefix_new winxp
  arguments=(/s)
  export WINE_TIMEOUT=${WINE_TIMEOUT:-300}
  echo "== Installing unattended (/s) in Xvfb"
fi
mkdir -p "$DRIVE_C/CD"
cp "$medium"/* "$DRIVE_C/CD/"
user=$(wine_run cmd /c 'echo %USERNAME%' | tr -d '\r')
profile="$DRIVE_C/users/$user"
status=0
wine_run 'C:\CD\Setup.exe' "${arguments[@]}" || status=$?
wine_stop
echo "Setup.exe ended with exit code $status"

# The target directory: the proposal, or whatever the log was written to.
log=$(find "$DRIVE_C" -iname install1.log -not -path '*/CD/*' 2>/dev/null | head -n 1)
if [ -z "$log" ]; then
  echo "No installation log was written: the installation did not run." >&2
  exit 1
fi
target=$(dirname "$log")
windows=$DRIVE_C/windows

echo "== Installed in $target"
ls -l "$target"
echo "== In the Windows directory"
ls -l "$windows"/[Dd][Ee][Mm][Oo][Ll][Ii][Bb].[Dd][Ll][Ll] 2>/dev/null || echo "(no DEMOLIB.DLL)"

# same <original> <installed> <what>: the installed file is looked up without regard to letter
# case, as Windows names it (Liesmich.tx_ is installed as "Liesmich.TXT").
same() {
  local installed
  installed=$(find "$(dirname "$2")" -maxdepth 1 -iname "$(basename "$2")" | head -n 1)
  if [ -n "$installed" ] && cmp -s "$1" "$installed"; then echo "same   $3"; else echo "DIFFER $3"; fi
}
echo "== Compared with the originals"
same "$demo_exe" "$target/DEMO.EXE" "DEMO.EXE (expanded from DEMO.EX_)"
same "$demo_dll" "$windows/DEMOLIB.DLL" "DEMOLIB.DLL (expanded from DEMOLIB.DL_)"
same "$medium/Liesmich.txt" "$target/Liesmich.txt" "Liesmich.txt"
same "$setup_exe" "$target/Uninstal.exe" "Uninstal.exe (the setup program itself)"

echo "== $log"
iconv -f CP1252 -t UTF-8 "$log" | tr -d '\r'
echo "== Shortcuts in the profile of $user"
find "$profile" -iname '*.lnk' -newer "$medium/Setup.lst" | sed "s|^$profile/||" | sort
echo "== Uninstall entry"
wine_reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo' UninstallString ||
  echo "(none)"
echo "== The prefix is kept in $WINEPREFIX"
echo "== This demo installed $SETUP_DEMO_WAY"
