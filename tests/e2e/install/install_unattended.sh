#!/usr/bin/env bash
# install_unattended.sh <Setup.exe> <tests/lzh/data>: the example medium installed with "/s" into
# a fresh Windows XP prefix. The expanded files must equal their originals, Uninstal.exe must be
# Setup.exe itself, the library must be in the Windows directory, and the log must name every
# file by its lower-cased path.
source "$WINE_HARNESS/wine-lib.sh"

setup_exe=$1
vectors=$2

wine_prefix_new winxp
cd_dir="$DRIVE_C/CD"
mkdir -p "$cd_dir"
cp "$setup_exe" "$cd_dir/Setup.exe"
# Compressed files whose originals we have: the decoder's reference vectors.
cp "$vectors/bin_big.hzl" "$cd_dir/DEMO.EX_"
cp "$vectors/text_big.hzl" "$cd_dir/DEMO.HL_"
cp "$vectors/random.hzl" "$cd_dir/DEMOLIB.DL_"
printf 'Neu in dieser Version\r\n' >"$cd_dir/Liesmich.txt"
printf 'Lizenzvertrag\r\n' >"$cd_dir/Vertrag.Txt"
printf '%s\r\n' '[General]' 'Name=Demo' 'defaultPath=C:\Programme\Demo' '[StartMenu]' \
  'Folder=Demo' '[Group]' 'Name=Demo' '[programfiles]' '1=DEMO.EX_' '2=DEMO.HL_' \
  '3=Liesmich.txt' '[Windows]' '1=DEMOLIB.DL_' '[Items]' 'DEMO.EXE=Demo' \
  'DEMO.HLP=Demo Hilfe' >"$cd_dir/Setup.lst"

status=0
WINE_TIMEOUT=120 wine_run 'C:\CD\Setup.exe' /s || status=$?
wine_stop
expect_eq "exit code" 0 "$status"

target="$DRIVE_C/Programme/Demo"
same() {
  if cmp -s "$1" "$2"; then echo "ok   $3"; else fail "$3 differs from its original"; fi
}
same "$vectors/bin_big.out" "$target/DEMO.EXE" "DEMO.EXE"
same "$vectors/text_big.out" "$target/DEMO.HLP" "DEMO.HLP"
same "$cd_dir/Liesmich.txt" "$target/Liesmich.txt" "Liesmich.txt"
same "$setup_exe" "$target/Uninstal.exe" "Uninstal.exe"
same "$vectors/random.out" "$DRIVE_C/windows/DEMOLIB.DLL" "DEMOLIB.DLL in the Windows directory"

log=$(find "$target" -maxdepth 1 -iname install1.log | head -n 1)
[ -n "$log" ] || fail "no Install1.log in the target"
if [ -n "$log" ]; then
  files=$(tr -d '\r' <"$log" | grep '^File' || true)
  expect_eq "logged files" "$(printf '%s\n' 'File1=c:\programme\demo\demo.exe' \
    'File2=c:\programme\demo\demo.hlp' 'File3=c:\programme\demo\liesmich.txt' \
    'File4=c:\windows\demolib.dll' 'File5=c:\programme\demo\uninstal.exe')" "$files"
fi
finish
