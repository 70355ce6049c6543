#!/usr/bin/env bash
# packed_demo.sh <mode> <setup-medium> <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <demo source>
#                <winctl.exe>: the demo medium built and packed by setup-medium into one program,
# started under Wine from a download folder of its own under another name than Setup.exe.
#   unattended  "/s": the installed files equal the vendor's, the log is the folder medium's,
#               Uninstal.exe is the plain Setup.exe, the temporary folder is as before
#   signed      the same with a pack signed by a test certificate made here, which
#               `osslsigncode verify` accepts
#   wizard      the same worked through the wizard by winctl
#   damaged     a pack with a packed file changed: the message box, and nothing installed
source "$WINE_HARNESS/wine-lib.sh"

mode=${1:?} setup_medium=${2:?} setup_exe=${3:?} demo_exe=${4:?} demo_dll=${5:?}
demo_source=${6:?} winctl_exe=${7:?}
[ -x "$setup_medium" ] || { echo "no $setup_medium: build the native preset first" >&2; exit 1; }

# First the prefix: making it empties the test's folder, where the medium is built.
wine_prefix_new winxp
source_dir="$WINE_TEST_WORK/source"
medium="$WINE_TEST_WORK/medium"
packed="$WINE_TEST_WORK/Demo-Setup.exe"
mkdir -p "$source_dir"
cp "$demo_source/Setup.lst" "$demo_source/Liesmich.txt" "$demo_source/Vertrag.Txt" "$source_dir/"
cp "$demo_exe" "$source_dir/DEMO.EXE"
cp "$demo_dll" "$source_dir/DEMOLIB.DLL"
"$setup_medium" build "$source_dir" "$medium" --setup-exe "$setup_exe" >/dev/null ||
  fail "setup-medium build failed"
sign=()
if [ "$mode" = signed ]; then
  command -v osslsigncode >/dev/null || wine_skip "osslsigncode is not installed"
  printf 'Geheimnis' >"$WINE_TEST_WORK/pw.txt"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$WINE_TEST_WORK/key.pem" \
    -out "$WINE_TEST_WORK/cert.pem" -subj /CN=Setup-Test -days 2 2>/dev/null
  openssl pkcs12 -export -inkey "$WINE_TEST_WORK/key.pem" -in "$WINE_TEST_WORK/cert.pem" \
    -out "$WINE_TEST_WORK/test.pfx" -passout "file:$WINE_TEST_WORK/pw.txt"
  sign=(--sign "$WINE_TEST_WORK/test.pfx" --password-file "$WINE_TEST_WORK/pw.txt")
fi
status=0
"$setup_medium" pack "$medium" "$packed" "${sign[@]}" || status=$?
expect_eq "setup-medium pack exit code" 0 "$status"
if [ "$mode" = signed ]; then
  osslsigncode verify -CAfile "$WINE_TEST_WORK/cert.pem" "$packed" >/dev/null 2>&1 ||
    fail "osslsigncode does not verify the signed pack"
fi
if [ "$mode" = damaged ]; then
  # In the packed files, not in the program itself, which must still start to say so.
  size=$(stat -c %s "$packed")
  printf '\x00\x01\x02\x03' | dd of="$packed" bs=1 seek=$((size - 1000)) conv=notrunc 2>/dev/null
fi

download="$DRIVE_C/Download"
mkdir -p "$download"
cp "$packed" "$download/Demo-Setup.exe"
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
user=$(wine_run cmd /c 'echo %USERNAME%' | tr -d '\r')
profile="$DRIVE_C/users/$user"
mkdir -p "$profile/Startmenü/Programme"
temp=$(wine_unix_path "$(wine_run cmd /c 'echo %TEMP%' | tr -d '\r')")
temp_before=$(find "$temp" 2>/dev/null | sort)

ctl() { winctl_run 30 "$@"; }
status_file="$WINE_TEST_WORK/setup.status"
arguments=()
[ "$mode" = wizard ] || [ "$mode" = damaged ] || arguments=(/s)
(
  status=0
  WINE_TIMEOUT=200 wine_run 'C:\Download\Demo-Setup.exe' "${arguments[@]}" || status=$?
  echo "$status" >"$status_file"
) &
setup_pid=$!

case $mode in
  wizard)
    ctl find Setup " 1. Herzlich Willkommen!" >/dev/null || fail "the wizard did not appear"
    ctl click Setup "Weiter"
    ctl click Setup "Weiter"
    ctl click Setup "Ja"
    ctl find Setup " 4. Installationsverzeichnis festlegen" >/dev/null || fail "no directory page"
    ctl click Setup "Fertig"
    answer_end_of_installation "$status_file"
    ;;
  damaged)
    message='Datei C:\Download\Demo-Setup.exe ist beschädigt!'
    if box=$(ctl --class '#32770' texts Setup); then
      grep -qF -- "$message" <<<"$box" || fail "the box does not say the file is damaged: $box"
      grep -qF -- "Bitte laden Sie das Setup-Programm erneut herunter." <<<"$box" ||
        fail "the box does not ask for a new download: $box"
      ctl --class '#32770' click Setup "OK"
    else
      fail "no message box about the damaged download"
    fi
    ;;
esac
wait "$setup_pid" || true
wine_stop
expect_eq "exit code" 0 "$(cat "$status_file" 2>/dev/null)"
expect_eq "temporary folder" "$temp_before" "$(find "$temp" 2>/dev/null | sort)"

target="$DRIVE_C/Programme/Demo"
if [ "$mode" = damaged ]; then
  [ ! -e "$target" ] || fail "a damaged download installed something: $(ls "$target")"
  finish
fi

expect_same_file "$demo_exe" "$target/DEMO.EXE" "DEMO.EXE"
expect_same_file "$demo_dll" "$DRIVE_C/windows/DEMOLIB.DLL" "DEMOLIB.DLL in the Windows directory"
expect_same_file "$demo_source/Liesmich.txt" "$target/Liesmich.txt" "Liesmich.txt"
expect_same_file "$demo_source/Vertrag.Txt" "$target/Vertrag.Txt" "Vertrag.Txt"
expect_same_file "$setup_exe" "$target/Uninstal.exe" "Uninstal.exe, the plain Setup.exe"
log=$(find "$target" -maxdepth 1 -iname install1.log | head -n 1)
[ -n "$log" ] || fail "no Install1.log"
if [ -n "$log" ]; then
  expect_eq "logged files" "$(printf '%s\n' 'File1=c:\programme\demo\demo.exe' \
    'File2=c:\programme\demo\liesmich.txt' 'File3=c:\programme\demo\vertrag.txt' \
    'File4=c:\windows\demolib.dll' 'File5=c:\programme\demo\uninstal.exe')" \
    "$(tr -d '\r' <"$log" | grep '^File' || true)"
fi
[ -n "$(find "$profile" -iname 'Demo.lnk' | head -n 1)" ] || fail "no Demo shortcut in the profile"
expect_match "uninstall entry" 'Uninstal\.exe' \
  "$(wine_reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo' UninstallString || true)"
finish
