# demo_medium.sh: sourced by the shell-integration Wine tests after wine-lib.sh.
#
# demo_medium <folder> <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: the demo
# medium in <folder>, with the demo's own Setup.lst, Liesmich.txt and Vertrag.Txt. The win32
# build has no compressor (hzl is a host tool), so the program and its library lie on the medium
# uncompressed and the list names them so; everything else in Setup.lst, [Items] above all, is
# the demo's. (Expansion has its own test in ../install.) The real DEMO.EXE makes "nothing was
# started" a check that can fail: a started demo shows its window.
demo_medium() {
  local folder=$1 setup_exe=$2 demo_exe=$3 demo_dll=$4 source=$5
  mkdir -p "$folder"
  cp "$setup_exe" "$folder/Setup.exe"
  cp "$demo_exe" "$folder/DEMO.EXE"
  cp "$demo_dll" "$folder/DEMOLIB.DLL"
  cp "$source/Liesmich.txt" "$source/Vertrag.Txt" "$folder/"
  sed -e 's/^\([0-9]*\)=DEMO\.EX_\r$/\1=DEMO.EXE\r/' -e 's/^\([0-9]*\)=DEMOLIB\.DL_\r$/\1=DEMOLIB.DLL\r/' \
    "$source/Setup.lst" >"$folder/Setup.lst"
  grep -q '=DEMO.EXE' "$folder/Setup.lst" && grep -q '=DEMOLIB.DLL' "$folder/Setup.lst" ||
    fail "the demo's Setup.lst no longer lists DEMO.EX_ and DEMOLIB.DL_"
}

# ini_section <file> <section>: the "key=value" lines of a section of a Windows-1252 INI file,
# in UTF-8, without line ends.
ini_section() {
  iconv -f CP1252 -t UTF-8 "$1" | tr -d '\r' |
    awk -v want="[$2]" 'tolower($0) == tolower(want) { on = 1; next } /^\[/ { on = 0 } on && /=/'
}
