#!/usr/bin/env bash
# bench/size/map_by_library.sh <build dir> [detail]: what Setup.exe is made of. Links the
# program once more exactly as the build does, with a linker map (-Wl,-Map) into a scratch
# folder, and sums the bytes of the linked input sections per library (the program's own
# libraries together as "libsetup_*") and, with "detail", per section and object file.
# The build tree is not changed. The detail lists the 60 largest parts; HEADN=<n> lists n.
#
#   cmake --build --preset win32 --target setup_exe && bench/size/map_by_library.sh build/win32
set -euo pipefail
build=$(realpath "${1:?usage: map_by_library.sh <build dir> [detail]}")
detail=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exe=src/main/setup_exe/Setup.exe
# The link step of the program, without the post-link steps, writing elsewhere.
link=$(cd "$build" && ninja -t commands "$exe" | tail -n 1)
link=${link%%&& cd *}
link=${link#: && }
link=${link/-o $exe/-o $work/Setup.exe -Wl,-Map,$work/Setup.map}
(cd "$build" && eval "$link")
ls -l "$build/$exe"
awk -v detail="$detail" '
  function hex(text,   i, n) {
    n = 0
    for (i = 3; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return n
  }
  # Output sections start in column 1; input sections are indented by one space, with address,
  # size and file on the same line or, for long names, on the next.
  /^\./ { out = $1; next }
  /^ [^ ]/ && NF == 1 { pending = $1; next }
  {
    if (/^ [^ ]/ && NF >= 4 && $2 ~ /^0x/) { size = hex($3); file = $4 }
    else if (pending != "" && $1 ~ /^0x/ && NF >= 3) { size = hex($2); file = $3 }
    else { pending = ""; next }
    pending = ""
    if (out == "" || out ~ /^\.debug/ || out == ".bss" || size == 0 || file == "=") next
    lib = file; obj = file
    if (match(file, /[^\/(]+\.a\(/)) {
      lib = substr(file, RSTART, RLENGTH - 1)
      obj = substr(file, RSTART + RLENGTH); sub(/\)$/, "", obj)
    } else { sub(/.*\//, "", lib) }
    # With link-time optimisation the program is compiled at the link, into temporary objects
    # (name.lto.o, or name.ltrans0.ltrans.o when the link splits it).
    if (lib ~ /^libsetup_/ || lib ~ /\.(lto|ltrans[0-9]*\.ltrans)\.o$/) group = "libsetup_* (the program)"
    else group = lib
    total[group] += size; all += size
    if (detail != "") parts[out " " lib " " obj] += size
  }
  END {
    for (g in total) printf "%9d  %s\n", total[g], g | "sort -rn"
    close("sort -rn")
    printf "%9d  all linked sections\n", all
    if (detail != "") {
      print ""
      for (p in parts) printf "%9d  %s\n", parts[p], p | "sort -rn | head -n ${HEADN:-60}"
    }
  }' "$work/Setup.map"
