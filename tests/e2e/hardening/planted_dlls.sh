#!/usr/bin/env bash
# planted_dlls.sh <Setup.exe> <marker.dll> <load_probe.exe>: DLLs planted beside Setup.exe in
# its start folder are not loaded, even with Wine told to prefer DLLs it finds over its own
# ("n,b"). The planted DLL writes "<name>.loaded" beside itself when it is loaded.
#
# The loader resolves the static imports of Setup.exe and of Wine's own system DLLs before the
# program's first instruction; only the load configuration could cover those, and Wine's loader
# is not relied on to read it. Under Wine the system DLLs also load further DLLs on their own
# when a window is shown, past the program's restriction. load_probe, which imports the same
# DLLs as Setup.exe, shows which names are taken in either way: they are reported, not checked.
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
# plant <folder> [names left out...]: the marker under every planted name but those given.
plant() {
  local folder=$1 name
  shift
  mkdir -p "$folder"
  for name in "${planted[@]}"; do
    [[ " $* " == *" $name "* ]] || cp "$marker_dll" "$folder/$name.dll"
  done
}
loaded_in() {
  for name in "${planted[@]}"; do [ ! -f "$1/$name.dll.loaded" ] || echo "$name"; done
}

# probe_taken <probe switches...>: sets $taken_all to the planted names that load_probe takes when run with those
# switches beside every planted name not in $skipped. The marker refuses to stay, and a DLL the
# loader needs that refuses ends the process ("unimplemented function"): so the probe runs again
# without the names it took, until it runs through (its last line "imports ..."). The names
# taken are added to $skipped: planted beside Setup.exe below, they would stop it the same way,
# which says nothing about Setup.exe itself.
probe="$DRIVE_C/probe"
cp "$load_probe" "$DRIVE_C/load_probe.exe"
skipped=""
probe_taken() {
  local round out taken
  taken_all=""
  for round in $(seq 1 ${#planted[@]}); do
    rm -rf "$probe"
    plant "$probe" $skipped
    cp "$DRIVE_C/load_probe.exe" "$probe/load_probe.exe"
    out=$(WINE_TIMEOUT=60 wine_run 'C:\probe\load_probe.exe' "$@" 2>&1 | tr -d '\r' || true)
    taken=$(loaded_in "$probe")
    taken_all=$(printf '%s\n%s\n' "$taken_all" "$taken" | sed '/^$/d' | sort -u)
    skipped=$(printf '%s\n%s\n' "$skipped" "$taken" | sed '/^$/d' | sort -u)
    grep -q '^imports ' <<<"$out" && break
    if [ -z "$taken" ]; then
      fail "load_probe $* did not run and took no planted DLL: [$out]"
      break
    fi
  done
  taken_all=$(echo $taken_all)
}

# The loader resolves the imports of the program and of the system DLLs it imports before the
# program's first instruction; nothing the program does can cover those.
probe_taken
echo "taken before any program code runs (not covered under Wine): ${taken_all:-none}"
# Under Wine, the system's own DLLs load further DLLs for a window on their own (uxtheme takes
# msimg32), with a search that the program's restriction does not reach; on Windows those
# loads search the system folder only.
probe_taken --restrict --window
echo "taken by Wine's system DLLs for a window despite the restriction: ${taken_all:-none}"

# The control: a name that is not taken by the system is found beside a program that does not restrict
# the search, and not beside one that does. Without it a missing marker below would mean nothing.
control=""
for name in "${planted[@]}"; do
  if ! grep -qx "$name" <<<"$skipped"; then control=$name; break; fi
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
plant "$cd_dir" $skipped
cp "$setup_exe" "$cd_dir/Setup.exe"
printf 'Neu in dieser Version\r\n' >"$cd_dir/Liesmich.txt"
printf 'Lizenzvertrag\r\n' >"$cd_dir/Vertrag.Txt"
printf '%s\r\n' '[General]' 'Name=Demo' 'defaultPath=C:\Programme\Demo' '[StartMenu]' \
  'Folder=Demo' '[Group]' 'Name=Demo' '[programfiles]' '1=Liesmich.txt' '2=Vertrag.Txt' \
  '[Items]' 'Liesmich.txt=Demo Liesmich' >"$cd_dir/Setup.lst"
WINE_TIMEOUT=120 wine_run_code status 'C:\CD\Setup.exe' /s
wine_stop
expect_eq "exit code" 0 "$status"
[ -f "$DRIVE_C/Programme/Demo/Uninstal.exe" ] || fail "the installation did not run to its end"

for name in $(loaded_in "$cd_dir"); do
  fail "the planted $name.dll was loaded by Setup.exe"
done
finish
