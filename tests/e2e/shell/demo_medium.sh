# demo_medium.sh: sourced by the shell-integration Wine tests after wine-lib.sh.
#
# demo_medium <folder> <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: the demo
# medium in <folder>, with the demo's own Setup.lst, Liesmich.txt and Vertrag.Txt. The demo's
# Setup.lst names the files as they are installed (setup-medium builds the compressed medium from
# it), so the program and its library lie on this medium uncompressed under those names.
# (Expansion has its own tests in ../install and ../medium.) The real DEMO.EXE makes "nothing was
# started" a check that can fail: a started demo shows its window.
demo_medium() {
  local folder=$1 setup_exe=$2 demo_exe=$3 demo_dll=$4 source=$5
  mkdir -p "$folder"
  cp "$setup_exe" "$folder/Setup.exe"
  cp "$demo_exe" "$folder/DEMO.EXE"
  cp "$demo_dll" "$folder/DEMOLIB.DLL"
  cp "$source/Liesmich.txt" "$source/Vertrag.Txt" "$source/Setup.lst" "$folder/"
  grep -q '=DEMO.EXE' "$folder/Setup.lst" && grep -q '=DEMOLIB.DLL' "$folder/Setup.lst" ||
    fail "the demo's Setup.lst no longer lists DEMO.EXE and DEMOLIB.DLL"
}

# ini_section <file> <section>: the "key=value" lines of a section of a Windows-1252 INI file,
# in UTF-8, without line ends.
ini_section() {
  iconv -f CP1252 -t UTF-8 "$1" | tr -d '\r' |
    awk -v want="[$2]" 'tolower($0) == tolower(want) { on = 1; next } /^\[/ { on = 0 } on && /=/'
}

# start_menu_of <unix path of a profile>: the profile's own start menu as Wine lays it out on
# every Windows version it plays ("AppData\Roaming\Microsoft\Windows\Start Menu"); the group
# lies in its "Programs". Nothing is made here: the installer has to find what Windows has.
start_menu_of() {
  local menu="$1/AppData/Roaming/Microsoft/Windows/Start Menu"
  [ -d "$menu/Programs" ] || fail "no start menu with Programs in ${1#"$DRIVE_C"/}"
  printf '%s\n' "$menu"
}
