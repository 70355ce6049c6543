#!/usr/bin/env bash
# check-imports.sh <objdump> <i386|x86-64> <program.exe>...: each program is a PE file for the
# given processor (32-bit for i386, what ships; PE32+ for the x86-64 test build) that imports
# only DLLs every supported Windows brings along, so it runs from the medium alone (no MinGW
# runtime, no C++ runtime, no thread library beside it).
set -euo pipefail

objdump=$1
machine=$2
shift 2
case "$machine" in
  i386) expected_kind="PE32 executable*Intel 80386*" ;;
  x86-64) expected_kind="PE32+ executable*x86-64*" ;;
  *) echo "check-imports.sh: unknown processor [$machine]" >&2; exit 2 ;;
esac

# Windows' own DLLs. msvcrt.dll is the system's C runtime, present on every supported version.
allowed="kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll
comctl32.dll comdlg32.dll shlwapi.dll version.dll msvcrt.dll"

status=0
for program in "$@"; do
  kind=$(file -b "$program")
  # shellcheck disable=SC2053  # the expected kind is a pattern
  if [[ $kind == $expected_kind ]]; then
    echo "ok   $program: $kind"
  else
    echo "FAIL $program is not a PE file for $machine: $kind"
    status=1
  fi
  imports=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
  if [ -z "$imports" ]; then
    echo "FAIL $program: no import list found"
    status=1
  fi
  for dll in $imports; do
    if [[ " ${allowed//$'\n'/ } " == *" $dll "* ]]; then
      echo "ok   $program imports $dll"
    else
      echo "FAIL $program imports $dll, which is not part of Windows"
      status=1
    fi
  done
done
exit "$status"
