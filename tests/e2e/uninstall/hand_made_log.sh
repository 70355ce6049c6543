# hand_made_log.sh: sourced by the uninstaller's Wine tests that start from a program folder and
# log made by hand (after wine-lib.sh), to put the uninstaller into a given state without an
# installation run.

# put_uninstaller <Setup.exe> <unix folder> <log lines...>: the folder with Setup.exe in it as
# Uninstal.exe and INSTALL1.LOG holding the given lines (UTF-8 here, Windows-1252 in the file,
# CR LF line ends).
put_uninstaller() {
  local setup_exe=$1 folder=$2
  shift 2
  mkdir -p "$folder"
  cp "$setup_exe" "$folder/Uninstal.exe"
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1252 >"$folder/INSTALL1.LOG"
}

# uninstall_answering_yes <winctl.exe> <Windows path of Uninstal.exe> <program folder as asked>:
# runs the uninstaller and works it as a user would: "Weiter >>", Ja to the confirmation, Ja to
# the question about <program folder> (a failure when another folder is asked about), OK to
# the final message; then waits until every program in the prefix has ended, the hidden batch
# file included.
uninstall_answering_yes() {
  local winctl_exe=$1 uninstaller=$2 folder=$3
  cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
  local status_file="$WINE_TEST_WORK/uninstal.status"
  (
    status=0
    WINE_TIMEOUT=90 wine_run "$uninstaller" || status=$?
    echo "$status" >"$status_file"
  ) &
  local pid=$!
  # Waits of up to 30 s: on a busy machine Wine may take a while to start a program.
  _ctl() { winctl_run 60 --timeout 30000 "$@"; }
  _ctl click Deinstallation "Weiter >>" ||
    fail "no uninstall window to go on with:"$'\n'"$(_ctl --timeout 1000 texts Deinstallation 2>&1)"
  _ctl --class '#32770' click Bestätigen Ja || fail "no confirmation"
  local question="Soll das Programmverzeichnis $folder vollständig, d.h. mit evtl. von Ihnen angelegten Unterverzeichnissen und Dateien, gelöscht werden?"
  if _ctl find "Sicherheitsabfrage!" "$question" >/dev/null; then
    echo "ok   asked about $folder"
    _ctl click "Sicherheitsabfrage!" "Ja, Dateien löschen !!"
  else
    fail "no question about $folder:"$'\n'"$(_ctl texts "Sicherheitsabfrage!")"
    _ctl click "Sicherheitsabfrage!" "Nein, Dateien nicht löschen" || true
  fi
  _ctl --class '#32770' click Information OK || fail "no final message"
  wait "$pid" || true
  expect_eq "uninstaller: exit code" 0 "$(cat "$status_file" 2>/dev/null)"
  if ! wine_wait_ended 40; then
    fail "a program still runs in the prefix 40 s after the uninstaller ended"
    wine_stop
  fi
}
