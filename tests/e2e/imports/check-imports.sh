#!/usr/bin/env bash
# check-imports.sh <objdump> <program.exe>...: each program is a 32-bit PE file for i386 that
# imports only DLLs every supported Windows brings along, so it runs from the medium alone
# (no MinGW runtime, no C++ runtime, no thread library beside it).
set -euo pipefail

objdump=$1
shift

# Windows' own DLLs. msvcrt.dll is the system's C runtime, present on every supported version.
allowed="kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll
comctl32.dll comdlg32.dll shlwapi.dll version.dll msvcrt.dll"

status=0
for program in "$@"; do
  kind=$(file -b "$program")
  case "$kind" in
    "PE32 executable"*"Intel 80386"*) echo "ok   $program: $kind" ;;
    *) echo "FAIL $program is not a 32-bit PE file for i386: $kind"; status=1 ;;
  esac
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
