# shortcut_check.sh: sourced by the shell-integration Wine tests after wine-lib.sh.
#
# expect_shortcut <what> <file.lnk> <target> <description> <working directory>: the shortcut
# file exists and lnkinfo reads back the target, the description and the start folder; the show
# command must be 5 (SW_SHOW). Debian's lnkinfo misreports the show command, so it is read from
# the file itself: a 32-bit number at offset 0x3C of the header.
expect_shortcut() {
  local what=$1 file=$2
  if [ ! -f "$file" ]; then
    fail "$what: no shortcut ${file#"$DRIVE_C"/}"
    return
  fi
  local report
  report=$(lnkinfo "$file" 2>&1 || true)
  expect_eq "$what: target" "$3" "$(_lnk_field "Local path" "$report")"
  expect_eq "$what: description" "$4" "$(_lnk_field "Description" "$report")"
  expect_eq "$what: working directory" "$5" "$(_lnk_field "Working directory" "$report")"
  expect_eq "$what: show command" 5 "$(od -An -tu4 -j$((0x3C)) -N4 "$file" | tr -d ' ')"
}

# The value of a line "<tab><label><tabs>: value" of lnkinfo's report.
_lnk_field() {
  awk -v label="$1" -F': ' '{ key = $1; gsub(/^\t+|\t+$/, "", key) }
    key == label { sub(/^[^:]*: /, ""); print; exit }' <<<"$2"
}
