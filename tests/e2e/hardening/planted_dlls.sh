#!/usr/bin/env bash
# planted_dlls.sh <Setup.exe> <marker.dll> <load_probe.exe>: DLLs planted beside Setup.exe in
# its start folder are not loaded, even with Wine told to prefer DLLs it finds over its own
# ("n,b"). The planted DLL writes "<name>.loaded" beside itself when it is loaded.
#
# The loader resolves the static imports of Setup.exe and of Wine's own system DLLs before the
# program's first instruction; only the load configuration could cover those, and Wine's loader
# is not relied on to read it. load_probe, which imports the same DLLs as Setup.exe and loads
# nothing itself, shows which of the names are taken that early: they are reported, not checked.
# Every other name must stay out of Setup.exe's whole unattended installation.
source "$WINE_HARNESS/wine-lib.sh"

setup_exe=$1
marker_dll=$2
load_probe=$3

planted=(version uxtheme cryptbase dwmapi propsys winmm msimg32 userenv secur32 sspicli
  wininet urlmon oleaut32 imm32 shlwapi apphelp setupapi winspool uiautomationcore
  windowscodecs dbghelp profapi textinputframework msctf usp10 hid)

overrides="mscoree,mshtml=;winemenubuilder.exe=d"
for name in "${planted[@]}"; do overrides+=";$name=n,b"; done
export WINEDLLOVERRIDES=$overrides

wine_prefix_new winxp
plant() {
  mkdir -p "$1"
  for name in "${planted[@]}"; do cp "$marker_dll" "$1/$name.dll"; done
}
loaded_in() {
  for name in "${planted[@]}"; do [ ! -f "$1/$name.dll.loaded" ] || echo "$name"; done
}

# Which names the loader takes before any program code runs.
probe="$DRIVE_C/probe"
plant "$probe"
cp "$load_probe" "$probe/load_probe.exe"
WINE_TIMEOUT=60 wine_run 'C:\probe\load_probe.exe' >"$WINE_TEST_WORK/probe.txt" || true
early=$(loaded_in "$probe")
echo "taken before any program code runs (not covered under Wine): ${early:-none}"

# The control: a name that is not taken early is found beside a program that does not restrict
# the search, and not beside one that does. Without it a missing marker below would mean nothing.
control=""
for name in "${planted[@]}"; do
  if ! grep -qx "$name" <<<"$early"; then control=$name; break; fi
done
[ -n "$control" ] || fail "every planted name is taken before program code runs"
if [ -n "$control" ]; then
  rm -f "$probe"/*.loaded
  WINE_TIMEOUT=60 wine_run 'C:\probe\load_probe.exe' "$control.dll" >>"$WINE_TEST_WORK/probe.txt" ||
    true
  [ -f "$probe/$control.dll.loaded" ] ||
    fail "control: the planted $control.dll was not taken by a program without the restriction"
  rm -f "$probe"/*.loaded
  WINE_TIMEOUT=60 wine_run 'C:\probe\load_probe.exe' --restrict "$control.dll" \
    >>"$WINE_TEST_WORK/probe.txt" || true
  [ ! -f "$probe/$control.dll.loaded" ] || fail "the restriction did not keep $control.dll out"
fi

cd_dir="$DRIVE_C/CD"
plant "$cd_dir"
cp "$setup_exe" "$cd_dir/Setup.exe"
printf 'Neu in dieser Version\r\n' >"$cd_dir/Liesmich.txt"
printf 'Lizenzvertrag\r\n' >"$cd_dir/Vertrag.Txt"
printf '%s\r\n' '[General]' 'Name=Demo' 'defaultPath=C:\Programme\Demo' '[StartMenu]' \
  'Folder=Demo' '[Group]' 'Name=Demo' '[programfiles]' '1=Liesmich.txt' '2=Vertrag.Txt' \
  '[Items]' 'Liesmich.txt=Demo Liesmich' >"$cd_dir/Setup.lst"
status=0
WINE_TIMEOUT=120 wine_run 'C:\CD\Setup.exe' /s || status=$?
wine_stop
expect_eq "exit code" 0 "$status"
[ -f "$DRIVE_C/Programme/Demo/Uninstal.exe" ] || fail "the installation did not run to its end"

for name in $(loaded_in "$cd_dir"); do
  if grep -qx "$name" <<<"$early"; then
    echo "note $name.dll taken before program code (not covered under Wine)"
  else
    fail "the planted $name.dll was loaded by Setup.exe"
  fi
done
finish
