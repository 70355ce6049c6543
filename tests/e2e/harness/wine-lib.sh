# wine-lib.sh: sourced by the Wine test scripts (tests/e2e/*/*.sh); see tests/e2e/README.md.
#
# A test gets a fresh Wine prefix copied from the template (WINE_TEMPLATE), a virtual display of
# its own, and the Windows version it asks for. On exit the prefix's wineserver and the display
# are stopped and the prefix is removed; a failing test leaves its prefix for inspection.
#
# Environment set by setup_add_wine_test (tests/e2e/harness/wine_test.cmake):
#   WINE_TEMPLATE   the template prefix made by make-template.sh
#   WINE_TEST_WORK  this test's own scratch directory (emptied at the start)
#   SETUP_BIN_DIR   the win32 build tree's output directory of the programs
#   WINE_EXITCODE_EXE  the test program that prints the whole exit code (wine_run_code)

set -Eeuo pipefail
# A command that stops the test (set -e) says which it was: a program that fails without a word
# (Wine passes only the exit code) would otherwise leave a failed test with no reason shown.
_wine_stopped() {
  local status=$1 command=$2 frame=0 where="" line name file
  while read -r line name file < <(caller "$frame"); do
    where+=" ${file##*/}:$line"
    frame=$((frame + 1))
  done
  echo "FAIL: [$command] exited with $status at$where" >&2
}
trap '_wine_stopped $? "$BASH_COMMAND"' ERR

: "${WINE_TEMPLATE:?WINE_TEMPLATE is not set; run the test through ctest}"
: "${WINE_TEST_WORK:?WINE_TEST_WORK is not set; run the test through ctest}"

# Exit code that CTest reports as "skipped" (SKIP_RETURN_CODE of setup_add_wine_test).
readonly WINE_SKIP=77

source "$(dirname "${BASH_SOURCE[0]}")/wine-check.sh"

# Wine turns Unix arguments and file names into Windows texts through the locale: UTF-8.
export LC_ALL=C.UTF-8
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts; no menu entries on the host for the shortcuts tests write.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

_wine_xvfb_pid=""

wine_skip() {
  echo "SKIPPED: $*" >&2
  exit "$WINE_SKIP"
}

# Failures are counted in a file, so that one recorded in a subshell (a pipeline, $(...))
# counts as well.
fail() {
  echo "FAIL: $*" >&2
  mkdir -p "$WINE_TEST_WORK"
  echo "$*" >>"$WINE_TEST_WORK/failures"
}

# expect_eq <what> <expected> <actual>: records a failure when the two differ (the test goes on,
# so one run shows every difference).
expect_eq() {
  if [ "$2" != "$3" ]; then
    fail "$1: expected [$2], got [$3]"
  else
    echo "ok   $1 = [$3]"
  fi
}

# expect_match <what> <extended regex> <actual>
expect_match() {
  if [[ ! $3 =~ $2 ]]; then
    fail "$1: [$3] does not match /$2/"
  else
    echo "ok   $1 = [$3]"
  fi
}

# exists <what> <unix path> / gone <what> <unix path>: a file or folder is there, or is not (an
# empty path is never "gone": a lookup that found nothing must not pass for a removal).
exists() { [ -e "$2" ] && echo "ok   $1 is there" || fail "$1 is missing: ${2#"$DRIVE_C"/}"; }
gone() {
  [ -n "$2" ] && [ ! -e "$2" ] && echo "ok   $1 is gone" || fail "$1 is still there: ${2#"$DRIVE_C"/}"
}
# logged <what> <text> <log file>: the deployment log holds the text.
logged() {
  if grep -qF -- "$2" "$3" 2>/dev/null; then
    echo "ok   $1"
  else
    fail "$1: no [$2] in the log:"$'\n'"$(cat "$3" 2>/dev/null)"
  fi
}
# wait_gone <unix path>: waits up to 30 s (longer under emulation) until the path is gone, as
# what a program leaves running (the uninstaller's batch file) removes it after the program ended.
wait_gone() {
  local _
  for _ in $(seq 1 $((30 * ${SETUP_WINE_TIME_FACTOR:-1}))); do
    [ -e "$1" ] || return 0
    sleep 1
  done
}
# quiet <status var> <program> <switches...>: runs a quiet deployment; 30 s are plenty for it.
quiet() {
  local -n result=$1
  shift
  WINE_TIMEOUT=30 wine_run_code result "$@"
}

# expect_same_file <original> <installed> <what>: the installed file, looked up without regard
# to letter case as Windows names it (Liesmich.tx_ is installed as "Liesmich.TXT"), exists and
# equals the original byte for byte.
expect_same_file() {
  local installed
  installed=$(find "$(dirname "$2")" -maxdepth 1 -iname "$(basename "$2")" | head -n 1)
  if [ -n "$installed" ] && cmp -s "$1" "$installed"; then
    echo "ok   $3"
  else
    fail "$3 is missing or differs from the original"
  fi
}

# answer_end_of_installation <status file>: takes the installation's last questions as a user
# would, until the program has ended (its exit code is in the status file): the user who gets the
# group (when there is a choice), the two shortcuts, and the report, declining to start the
# program. Uses the test's own `ctl` (winctl with the test's time limits).
answer_end_of_installation() {
  # Rounds for a minute (longer under emulation), not a number of them: a round that finds no
  # window takes little more than its three short looks.
  local until=$((SECONDS + 60 * ${SETUP_WINE_TIME_FACTOR:-1}))
  while [ "$SECONDS" -lt "$until" ]; do
    [ -s "$1" ] && return 0
    if ctl --timeout 500 wait "Programmgruppe anlegen" >/dev/null 2>&1; then
      ctl click "Programmgruppe anlegen" "OK"
    elif ctl --timeout 500 wait "Anwendungs-Einrichtung..." >/dev/null 2>&1; then
      ctl click "Anwendungs-Einrichtung..." "Ok"
    elif ctl --timeout 500 --class '#32770' wait Information >/dev/null 2>&1; then
      ctl --class '#32770' click Information "Nein"
    fi
  done
}

# finish: the test's last line; exits 1 when any expectation failed.
finish() {
  if [ -s "$WINE_TEST_WORK/failures" ]; then
    echo "prefix kept for inspection: ${WINEPREFIX:-}" >&2
    exit 1
  fi
  exit 0
}

_wine_cleanup() {
  local status=$?
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    if [ "$status" -eq 0 ] && [ -z "${WINE_KEEP_PREFIX:-}" ]; then
      rm -rf "$WINEPREFIX"
    fi
  fi
  if [ -n "$_wine_xvfb_pid" ]; then
    kill "$_wine_xvfb_pid" 2>/dev/null || true
    wait "$_wine_xvfb_pid" 2>/dev/null || true
  fi
  exit "$status"
}

# Starts a virtual display of its own for this test (Xvfb picks a free display number).
_wine_start_display() {
  command -v Xvfb >/dev/null || wine_skip "Xvfb is not installed"
  local fifo="$WINE_TEST_WORK/display.fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${WINE_SCREEN:-1024x768x24}" -nolisten tcp \
    3>"$fifo" >"$WINE_TEST_WORK/xvfb.log" 2>&1 &
  _wine_xvfb_pid=$!
  local number
  if ! read -r -t 20 number <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start:" >&2
    cat "$WINE_TEST_WORK/xvfb.log" >&2
    exit 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
}

# wine_set_version <winxp|win2k|nt40|win98|win95|winme|win7|win10|...>: the Windows version the
# prefix reports. Written into the prefix's user registry file while no server runs, which is
# much faster than `wine reg add` or `winecfg -v`.
wine_set_version() {
  local version=$1
  # A running server would write its own registry over the change when it ends. (Whether one
  # runs cannot be tracked here: wine_run may have been called in a subshell of a pipeline.)
  wine_stop
  printf '\n[Software\\\\Wine] 0\n"Version"="%s"\n' "$version" >>"$WINEPREFIX/user.reg"
  WINE_VERSION=$version
}

# wine_prefix_new [version]: a fresh prefix at $WINEPREFIX, its C: drive at $DRIVE_C.
# WINE_NO_DISPLAY=1 runs without a display (console programs that open no window).
wine_prefix_new() {
  local reason
  reason=$(wine_unusable_reason)
  [ -z "$reason" ] || wine_skip "$reason"
  [ -d "$WINE_TEMPLATE/drive_c" ] || {
    echo "no template prefix at $WINE_TEMPLATE (the wine_template fixture failed?)" >&2
    exit 1
  }
  # The folder is emptied: never a short path such as / or the home folder by mistake.
  case "$WINE_TEST_WORK" in
    /*/*/*) ;;
    *) echo "WINE_TEST_WORK=$WINE_TEST_WORK is not a test's own folder" >&2; exit 1 ;;
  esac
  rm -rf "$WINE_TEST_WORK"
  mkdir -p "$WINE_TEST_WORK"
  trap _wine_cleanup EXIT
  export WINEPREFIX="$WINE_TEST_WORK/prefix"
  # The system directories hold hundreds of megabytes of Wine's own DLLs that no test changes
  # (system32, and in a 64-bit prefix syswow64, the 32-bit programs' one: over half a gigabyte
  # more), and winsxs Wine's side-by-side assemblies: hard links to the template's files, in
  # folders of the test's own. Everything else (registry, profiles, Program Files, the Windows
  # directory's own files) is a real copy the test may change at will.
  mkdir -p "$WINEPREFIX"
  (cd "$WINE_TEMPLATE" && find . -mindepth 1 -maxdepth 1 ! -name drive_c -exec cp -a {} "$WINEPREFIX/" \;)
  mkdir -p "$WINEPREFIX/drive_c"
  (cd "$WINE_TEMPLATE/drive_c" && find . -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a {} "$WINEPREFIX/drive_c/" \;)
  mkdir -p "$WINEPREFIX/drive_c/windows"
  (cd "$WINE_TEMPLATE/drive_c/windows" &&
    find . -mindepth 1 -maxdepth 1 ! -name system32 ! -name syswow64 ! -name winsxs \
      -exec cp -a {} "$WINEPREFIX/drive_c/windows/" \;)
  local shared
  for shared in system32 syswow64 winsxs; do
    [ ! -d "$WINE_TEMPLATE/drive_c/windows/$shared" ] ||
      cp -al "$WINE_TEMPLATE/drive_c/windows/$shared" "$WINEPREFIX/drive_c/windows/$shared"
  done
  export DRIVE_C="$WINEPREFIX/drive_c"
  # Whatever Wine keeps in the home folder stays with the test.
  export HOME="$WINE_TEST_WORK/home"
  mkdir -p "$HOME"
  if [ -z "${WINE_NO_DISPLAY:-}" ]; then
    _wine_start_display
  else
    unset DISPLAY
  fi
  if [ $# -ge 1 ]; then
    wine_set_version "$1"
  fi
}

# wine_screenshot <file.png>: the whole virtual display as a picture (ImageMagick's import).
wine_screenshot() {
  [ -n "${DISPLAY:-}" ] || {
    echo "wine_screenshot: this test runs without a display (WINE_NO_DISPLAY)" >&2
    return 1
  }
  import -display "$DISPLAY" -window root "$1"
}

# wine_unix_path 'C:\some\path': the Unix path of a path on the prefix's C: drive.
wine_unix_path() {
  local path=${1//\\//}
  case "$path" in
    [cC]:/*) echo "$DRIVE_C/${path:3}" ;;
    [cC]:) echo "$DRIVE_C" ;;
    *) echo "wine_unix_path: not on drive C: [$1]" >&2; return 1 ;;
  esac
}

# The prefix's server stays up while the test runs programs one after the other. Started by a
# program itself, Debian's wineserver script ends the server the moment its last program has
# ended, and the next program boots the prefix's services (services.exe, explorer.exe, plugplay,
# winedevice, rpcss) all over again: seven times the work of the program itself under qemu's
# emulator, and a quarter of a second natively. A server started first with -p<seconds> lingers
# that long after the last program, so that `wineserver -w` still returns once the programs have
# ended. Starting it when one runs already is a no-op of a few milliseconds.
readonly WINE_SERVER_LINGER=5
wine_server() {
  [ -n "${WINEPREFIX:-}" ] || return 0 # no prefix yet: nothing to keep up
  wineserver -p"$WINE_SERVER_LINGER" >/dev/null 2>&1 || true
}
# `wine` called by a script directly (wine reg ...) keeps the server up as wine_run does.
wine() {
  wine_server
  command wine "$@"
}

# wine_run <program> [args...]: runs a Windows program in the prefix; its stdout goes to ours,
# its exit code is returned. <program> is a Unix path or a Windows path ("C:\...").
# WINE_TIMEOUT (seconds, default 60) stops a program that hangs.
# Under emulation (run-test.sh) every time limit is SETUP_WINE_TIME_FACTOR times as long.
wine_run() {
  local status=0 limit=$((${WINE_TIMEOUT:-60} * ${SETUP_WINE_TIME_FACTOR:-1}))
  wine_server
  timeout --kill-after=5 "$limit" wine "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "wine_run: $1 did not end within $limit s" >&2
  fi
  return "$status"
}

# winctl_run <seconds> <winctl arguments...>: the test driver winctl (copied into the test's
# folder as winctl.exe), its output without CRs; <seconds> is the command's time limit, as
# WINE_TIMEOUT for wine_run. winctl's own exit codes are 0, 1 (not found in time) and 2 (bad
# usage). Any other end says the driver itself did not run through (Wine failed to start it, or it
# crashed), which says nothing about the program under test: it is started once more, and the code
# is shown. A driver stopped by the time limit is not.
#
# The commands of a test go to one winctl that serves them all (`winctl serve`, started with the
# first command, stopped with the test or by wine_stop): a Windows program's start costs far more
# than a look at a window, over a second under qemu's emulator. A command given while another one
# is served (from a background job of the test), or with a tab or line break in an argument, runs
# in a winctl of its own as before; SETUP_WINCTL_SERVE=0 runs every command so.
winctl_run() {
  local seconds=$1 attempt status=0 args=() scale="" arg
  shift
  # winctl's own waits (--timeout, in ms, 10000 when not given) grow with the time limits under
  # emulation.
  local factor=${SETUP_WINE_TIME_FACTOR:-1} given=""
  for arg in "$@"; do
    if [ -n "$scale" ] && [[ $arg =~ ^[0-9]+$ ]]; then
      arg=$((arg * factor))
    fi
    scale=""
    [ "$arg" = --timeout ] && scale=1 given=1
    args+=("$arg")
  done
  if [ -z "$given" ] && [ "$factor" -gt 1 ]; then
    args=(--timeout $((10000 * factor)) "${args[@]}")
  fi
  for attempt in 1 2; do
    status=0
    _winctl_served "$((seconds * factor))" "${args[@]}" || status=$?
    if [ "$status" -eq 125 ]; then
      # Not served (see above).
      status=0
      WINE_TIMEOUT=$seconds wine_run "$WINE_TEST_WORK/winctl.exe" "${args[@]}" | tr -d '\r' || status=$?
    fi
    case $status in
      0 | 1 | 2 | 124 | 137) return "$status" ;;
    esac
    echo "winctl $* ended with exit code $status (attempt $attempt)" >&2
  done
  return "$status"
}

# The served winctl's files: its pid, the two FIFOs of commands and answers, and its log (what
# Wine says on its stderr). Its lock is held while a command is served.
_winctl_serve_dir() { printf '%s' "$WINE_TEST_WORK/winctl-serve"; }

# _winctl_served <seconds> <winctl arguments...>: one command through the served winctl; its
# output and exit code as winctl's own. 124 when it did not answer within <seconds> (the driver is
# then stopped), 125 when the command is not for it (see winctl_run), 126 when the driver ended
# before it answered.
_winctl_served() {
  local limit=$1 dir arg lock
  shift
  [ "${SETUP_WINCTL_SERVE:-1}" != 0 ] || return 125
  for arg in "$@"; do
    [[ $arg != *[$'\t\n']* ]] || return 125
  done
  dir=$(_winctl_serve_dir)
  mkdir -p "$dir"
  exec {lock}>>"$dir/lock"
  if ! flock -n "$lock"; then
    exec {lock}>&-
    return 125
  fi
  local pid="" status=0
  pid=$(cat "$dir/pid" 2>/dev/null || true)
  if ! _winctl_alive "$pid"; then
    _winctl_serve_start "$dir" "$lock"
    pid=$(cat "$dir/pid")
  fi
  _winctl_ask "$dir" "$pid" "$limit" "$@" || status=$?
  case $status in
    124)
      echo "winctl_run: winctl $* did not end within $limit s" >&2
      _winctl_serve_kill "$dir" "$pid" ;;
    126)
      echo "winctl_run: the served winctl (pid $pid) ended during [$*]; what Wine said:" >&2
      tail -n 20 "$dir/wine.log" >&2 || true ;;
  esac
  exec {lock}>&-
  return "$status"
}

# _winctl_serve_start <dir> <lock fd>: a fresh served winctl, its pid in <dir>/pid. It is started
# from a subshell that ends at once, so that it is no child of the test's shell (which would
# have to reap it), and with no descriptor of the caller's: a caller inside $(...) would otherwise
# wait for the driver's end, and the lock would stay held.
_winctl_serve_start() {
  local dir=$1 lock=$2
  rm -f "$dir/pid" "$dir/in" "$dir/out"
  mkfifo "$dir/in" "$dir/out"
  wine_server
  # Both FIFOs opened for reading and writing: neither open waits for the other side, and the
  # driver never sees the end of its input between two commands.
  (command wine "$WINE_TEST_WORK/winctl.exe" serve 0<>"$dir/in" 1<>"$dir/out" \
    2>>"$dir/wine.log" {lock}>&- &
    echo $! >"$dir/pid")
}

# _winctl_ask <dir> <pid> <seconds> <winctl arguments...>: sends the command, prints the answer.
_winctl_ask() {
  local dir=$1 pid=$2 limit=$3 to from line part pending="" status=""
  shift 3
  local IFS=$'\t'
  exec {to}<>"$dir/in" {from}<>"$dir/out"
  printf '%s\n' "$*" >&"$to"
  local start=$SECONDS
  while [ -z "$status" ]; do
    # Looked at every second whether the driver still runs; a line cut by that second keeps
    # its start for the next read.
    if IFS= read -r -t 1 part <&"$from"; then
      line=$pending$part
      pending=""
      case $line in
        "out "*) printf '%s\n' "${line#out }" ;;
        "err "*) printf '%s\n' "${line#err }" >&2 ;;
        "end "*) status=${line#end } ;;
      esac
    else
      pending+=$part
      if ! _winctl_alive "$pid"; then
        status=126
      elif [ $((SECONDS - start)) -ge "$limit" ]; then
        status=124
      fi
    fi
  done
  exec {to}>&- {from}<&-
  return "$status"
}

# _winctl_alive <pid>: the driver runs. One that ended may stay a zombie for a while (until the
# process that adopted it reaps it), which kill -0 still finds.
_winctl_alive() {
  local stat
  [ -n "$1" ] && stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}

# _winctl_serve_kill <dir> <pid>
_winctl_serve_kill() {
  [ -z "$2" ] || kill -KILL "$2" 2>/dev/null || true
  rm -f "$1/pid"
}

# winctl_stop: ends the served winctl, e.g. before `wineserver -w`, which waits for every program
# of the prefix. Killed: it holds nothing that an end of its own would save. The next command
# starts a new one.
winctl_stop() {
  local dir
  dir=$(_winctl_serve_dir)
  _winctl_serve_kill "$dir" "$(cat "$dir/pid" 2>/dev/null || true)"
}

# wine_run_code <status var> <program> [args...]: wine_run, with the program's whole exit code
# in <status var>: Wine passes only its lowest 8 bits to the Unix side (1603 arrives as 67), so
# the test program exitcode.exe starts the program and prints the code.
wine_run_code() {
  # Locals with names of their own: the caller's variable could be called "out" or "status".
  local -n _wrc_code=$1
  shift
  local _wrc_out _wrc_status=0
  _wrc_out=$(wine_run "$WINE_EXITCODE_EXE" "$@" | tr -d '\r') || _wrc_status=$?
  printf '%s' "$_wrc_out" | grep -v '^exit code: ' || true
  if [[ $_wrc_out =~ exit\ code:\ ([0-9]+) ]]; then
    _wrc_code=${BASH_REMATCH[1]}
  else
    _wrc_code="(none: exitcode.exe ended with $_wrc_status)"
  fi
}

# wine_stop: stops the prefix's wineserver now (it also stops at exit), e.g. to read the
# registry files after a run: the server writes them out when it ends.
wine_stop() {
  winctl_stop
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
}

# wine_wait_ended <seconds>: waits until every program of the prefix has ended (its server ends
# with the last one after the linger); fails when one still runs after <seconds>. The test's
# served winctl is no program under test: it is ended first.
wine_wait_ended() {
  winctl_stop
  timeout "$1" wineserver -w
}

# wine_reg_query <key> <value>: a registry value of the prefix as `wine reg query` prints it.
# A query that fails is asked once more, and says so: once in a CI run, reg found no value that
# the program had written before it ended and that the next query found, so a first failure says
# nothing certain about the program under test. A value that is really missing fails twice.
wine_reg_query() {
  local out status attempt
  for attempt in 1 2; do
    status=0
    out=$(wine reg query "$1" /v "$2" 2>/dev/null) || status=$?
    if [ "$status" -eq 0 ] && [ -n "$out" ]; then break; fi
    [ "$attempt" -eq 1 ] && echo "wine_reg_query: reg ended with $status for $1 $2, asked once more" >&2
  done
  [ "$status" -eq 0 ] || return "$status"
  printf '%s\n' "$out" | tr -d '\r' |
    awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print; exit }'
}

# kv <name> <file>: the value of a "name=value" line of <file> (the format of the test programs).
kv() {
  local line
  line=$(grep -a -m1 "^$1=" "$2" || true)
  printf '%s' "${line#*=}"
}

# to_cp1252 <utf-8 text>: the CP1252 bytes of a text, for comparing with the programs' output.
to_cp1252() {
  printf '%s' "$1" | iconv -f UTF-8 -t CP1252
}
