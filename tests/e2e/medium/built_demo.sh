#!/usr/bin/env bash
# built_demo.sh <setup-medium> <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: the
# demo medium made by `setup-medium build` from the demo's application folder, installed with
# "/s" into a fresh Windows XP prefix. Every installed file must equal the file the vendor gave:
# the program and its library expanded from the compressed files the tool wrote, the texts, and
# Uninstal.exe, which is Setup.exe itself.
source "$WINE_HARNESS/wine-lib.sh"

setup_medium=${1:?usage: built_demo.sh <setup-medium> <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <src>}
setup_exe=${2:?} demo_exe=${3:?} demo_dll=${4:?} demo_source=${5:?}
# setup-medium is a native program: the native preset builds it, the test command builds that
# preset first.
[ -x "$setup_medium" ] || { echo "no $setup_medium: build the native preset first" >&2; exit 1; }

# First the prefix: making it empties the test's folder, where the medium is built.
wine_prefix_new winxp
source_dir="$WINE_TEST_WORK/source"
medium="$WINE_TEST_WORK/medium"
mkdir -p "$source_dir"
cp "$demo_source/Setup.lst" "$demo_source/Liesmich.txt" "$demo_source/Vertrag.Txt" "$source_dir/"
cp "$demo_exe" "$source_dir/DEMO.EXE"
cp "$demo_dll" "$source_dir/DEMOLIB.DLL"
status=0
"$setup_medium" build "$source_dir" "$medium" --setup-exe "$setup_exe" || status=$?
expect_eq "setup-medium build exit code" 0 "$status"
[ -f "$medium/DEMO.EX_" ] || fail "the medium has no compressed DEMO.EX_"

mkdir -p "$DRIVE_C/CD"
cp "$medium"/* "$DRIVE_C/CD/"
status=0
WINE_TIMEOUT=120 wine_run 'C:\CD\Setup.exe' /s || status=$?
wine_stop
expect_eq "Setup.exe exit code" 0 "$status"

target="$DRIVE_C/Programme/Demo"
expect_same_file "$demo_exe" "$target/DEMO.EXE" "DEMO.EXE"
expect_same_file "$demo_dll" "$DRIVE_C/windows/DEMOLIB.DLL" "DEMOLIB.DLL in the Windows directory"
expect_same_file "$demo_source/Liesmich.txt" "$target/Liesmich.txt" "Liesmich.txt"
expect_same_file "$demo_source/Vertrag.Txt" "$target/Vertrag.Txt" "Vertrag.Txt"
expect_same_file "$setup_exe" "$target/Uninstal.exe" "Uninstal.exe"
finish
