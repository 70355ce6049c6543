# bench/install/mixed_medium.sh: sourced by the whole-installation benchmarks
# (bench/install/sim_install_uninstall.sh, bench/wine/install_uninstall.sh).
#
# mixed_medium <hzl> <dir> [files] [bytes]: a medium of `files` files (default 2000) that hold
# `bytes` bytes in all before compression (default 100 000 000), in <dir>/medium, without
# Setup.exe (the caller adds the one it measures). Every second file is compressed with
# `hzl compress`: F0002.TX_, F0004.EX_, ... (installed as .TXT and .EXE); the others are plain:
# F0001.TXT, F0003.DLL, ... Half of each kind is text (C headers of /usr/include, in path order),
# half program code (the programs of /usr/bin, in name order), cut one after another from those
# files. Sizes are spread evenly on a log scale from 1 KiB to 256 KiB (fixed seed) and scaled
# to the total. <dir>/expected.md5 holds the checksums of the files as installed (by their
# installed names); MIXED_PLAIN and MIXED_PACKED list the plain and the compressed names, and
# so do <dir>/plain.list and <dir>/packed.list (each compressed name with its installed name).
mixed_medium() {
  local hzl=$1 dir=$2 files=${3:-2000} bytes=${4:-100000000}
  local medium=$dir/medium originals=$dir/originals
  rm -rf "$medium" "$originals"
  mkdir -p "$medium" "$originals"
  # Sizes, and which pool each file comes from: files 1, 2, 5, 6, ... text; 3, 4, 7, 8, ... code.
  awk -v n="$files" -v total="$bytes" 'BEGIN {
      srand(15)
      for (i = 1; i <= n; i++) { s[i] = 1024 * exp(rand() * log(256)); sum += s[i] }
      for (i = 1; i <= n; i++) { s[i] = int(s[i] * total / sum); done += s[i] }
      s[n] += total - done
      for (i = 1; i <= n; i++) print i, s[i], ((i - 1) % 4 < 2) ? "text" : "code"
    }' >"$dir/sizes"
  local text_bytes code_bytes
  text_bytes=$(awk '$3 == "text" { t += $2 } END { print t }' "$dir/sizes")
  code_bytes=$(awk '$3 == "code" { t += $2 } END { print t }' "$dir/sizes")
  find /usr/include -type f -name '*.h' | LC_ALL=C sort | xargs cat 2>/dev/null |
    head -c "$text_bytes" >"$dir/text.pool" || true
  find /usr/bin -maxdepth 1 -type f | LC_ALL=C sort | xargs cat 2>/dev/null |
    head -c "$code_bytes" >"$dir/code.pool" || true
  for kind in text code; do
    local need have
    need=$(awk -v k="$kind" '$3 == k { t += $2 } END { print t }' "$dir/sizes")
    have=$(stat -c %s "$dir/$kind.pool")
    [ "$have" -eq "$need" ] || { echo "mixed_medium: only $have of $need bytes of $kind" >&2; return 1; }
  done
  MIXED_PLAIN=()
  MIXED_PACKED=()
  local originals_list=()
  local i size kind text_at=0 code_at=0 name installed at
  while read -r i size kind; do
    if [ "$kind" = text ]; then at=$text_at; text_at=$((text_at + size)); else at=$code_at; code_at=$((code_at + size)); fi
    if [ $((i % 2)) -eq 1 ]; then
      [ "$kind" = text ] && installed=$(printf 'F%04d.TXT' "$i") || installed=$(printf 'F%04d.DLL' "$i")
      name=$installed
      MIXED_PLAIN+=("$name")
      dd if="$dir/$kind.pool" of="$medium/$name" bs=64K iflag=skip_bytes,count_bytes \
        skip="$at" count="$size" status=none
    else
      [ "$kind" = text ] && installed=$(printf 'F%04d.TXT' "$i") || installed=$(printf 'F%04d.EXE' "$i")
      name=${installed%?}_
      MIXED_PACKED+=("$name")
      originals_list+=("$installed")
      dd if="$dir/$kind.pool" of="$originals/$installed" bs=64K iflag=skip_bytes,count_bytes \
        skip="$at" count="$size" status=none
    fi
  done <"$dir/sizes"
  rm -f "$dir/text.pool" "$dir/code.pool"
  # Compressed in two processes at a time.
  local i2
  for i2 in "${!MIXED_PACKED[@]}"; do
    name=${MIXED_PACKED[$i2]}
    printf '%s %s\n' "$originals/${originals_list[$i2]}" "$medium/$name"
  done | xargs -P 2 -n 2 sh -c 'exec "$0" compress "$1" "$2" >/dev/null' "$hzl"
  local f
  for f in "${MIXED_PACKED[@]}"; do
    [ -s "$medium/$f" ] || { echo "mixed_medium: $f was not compressed" >&2; return 1; }
  done
  {
    printf '%s\r\n' '[General]' 'Name=Bench' 'defaultPath=C:\Programme\Bench' '[StartMenu]' \
      'Folder=Bench' '[Group]' 'Name=Bench' '[programfiles]'
    awk '{ print $1 }' "$dir/sizes" | while read -r i; do
      if [ $((i % 2)) -eq 1 ]; then name=${MIXED_PLAIN[$(((i - 1) / 2))]}; else name=${MIXED_PACKED[$((i / 2 - 1))]}; fi
      printf '%d=%s\r\n' "$i" "$name"
    done
  } >"$medium/Setup.lst"
  printf 'Neu\r\n' >"$medium/Liesmich.txt"
  printf 'Vertrag\r\n' >"$medium/Vertrag.Txt"
  printf '%s\n' "${MIXED_PLAIN[@]}" >"$dir/plain.list"
  for i2 in "${!MIXED_PACKED[@]}"; do
    printf '%s %s\n' "${MIXED_PACKED[$i2]}" "${originals_list[$i2]}"
  done >"$dir/packed.list"
  (cd "$medium" && md5sum "${MIXED_PLAIN[@]}") >"$dir/expected.md5"
  (cd "$originals" && md5sum -- *) >>"$dir/expected.md5"
  # The same files under the medium's names, for a copy that expands without renaming.
  awk 'NR == FNR { packed[$2] = $1; next } ($2 in packed) { $2 = packed[$2] } { print $1 "  " $2 }' \
    "$dir/packed.list" "$dir/expected.md5" >"$dir/expected-medium-names.md5"
}

# mixed_check <folder> <dir> [expected.md5]: the installed files in <folder> are those of the
# medium, byte for byte (their names compared without regard to case, as Windows names them).
mixed_check() {
  local folder=$1 dir=$2 expected=${3:-$2/expected.md5}
  (cd "$folder" && find . -maxdepth 1 -type f -printf '%f\n' |
    awk 'NR == FNR { want[tolower($2)] = 1; next } (tolower($0) in want)' "$expected" - |
    xargs -d '\n' -r md5sum) | awk '{ print $1, tolower($2) }' | sort >"$dir/got.md5"
  awk '{ print $1, tolower($2) }' "$expected" | sort | cmp -s - "$dir/got.md5"
}
