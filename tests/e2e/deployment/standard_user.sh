#!/usr/bin/env bash
# standard_user.sh <Setup.exe> <norights.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>
# [version]: a user without administrator rights installs the demo medium with /QUIET in a fresh
# prefix of that Windows version (winxp, win10; default win10) and removes it with the quiet
# uninstaller, both started through norights.exe, which makes the programs see him as such a
# user. Wine lets every process write everywhere (it keeps no access lists), so the program
# folder that such a user may not create is stood in for by a file that lies where
# "C:\Programme" would be. Expected:
#   - Setup ends with 0 and installs into his own folder for programs, %LOCALAPPDATA%\Programs
#     (Vista and later; on XP his profile), the library of the Windows directory beside the
#     program;
#   - the uninstall entry lies under HKEY_CURRENT_USER and none under HKEY_LOCAL_MACHINE, and the
#     group and the shortcuts in his own start menu and on his own desktop;
#   - Uninstal.exe /QUIET ends with 0 and removes the files, the folder, the HKCU entry, the
#     group and the shortcuts;
#   - his wizard (on XP after the note that he has no rights) warns that the proposed folder
#     cannot be made, proposes his own, and installs there with his own entry.
source "$WINE_HARNESS/wine-lib.sh"
source "$(dirname "$0")/../shell/demo_medium.sh"

usage="usage: standard_user.sh <Setup.exe> <norights.exe> <winctl.exe> <DEMO.exe> <DEMOLIB.dll>"
usage+=" <medium> [version]"
setup_exe=${1:?$usage}
norights_exe=${2:?$usage}
winctl_exe=${3:?$usage}
demo_exe=${4:?$usage}
demo_dll=${5:?$usage}
demo_source=${6:?$usage}
version=${7:-win10}

wine_prefix_new "$version"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$demo_source"
cp "$norights_exe" "$DRIVE_C/norights.exe"
printf 'nur Administratoren' >"$DRIVE_C/Programme"

user=$(wine_run cmd /c 'echo %USERNAME%' | tr -d '\r')
profile="$DRIVE_C/users/$user"
menu=$(start_menu_of "$profile")
# His own folder for programs: from Vista on the one Windows keeps for them, on XP (which has
# none) his profile.
case $version in
  winxp) own_programs=$(wine_run cmd /c 'echo %USERPROFILE%' | tr -d '\r') ;;
  *) own_programs=$(wine_run cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')'\Programs' ;;
esac
target="$own_programs\\Demo"
target_unix=$(wine_unix_path "$target")
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Demo'

echo "== Setup.exe /QUIET as a user without administrator rights"
quiet status 'C:\norights.exe' 'C:\CD\Setup.exe' /QUIET '/LOG=C:\install.log'
expect_eq "installation: exit code" 0 "$status"
log="$DRIVE_C/install.log"
logged "the log says for whom" \
  "installation for $user alone: the user has no administrator rights" "$log"
logged "the log names his folder" "installing into $target" "$log"
for f in DEMO.EXE Liesmich.txt Vertrag.Txt Uninstal.exe DEMOLIB.DLL; do
  exists "$f in his folder for programs" "$target_unix/$f"
done
gone "DEMOLIB.DLL in the Windows directory" "$DRIVE_C/windows/DEMOLIB.DLL"
expect_eq "the entry under HKCU" "\"$target\\Uninstal.exe\" /QUIET" \
  "$(wine_reg_query "HKCU\\$key" QuietUninstallString)"
expect_eq "InstallLocation" "$target" "$(wine_reg_query "HKCU\\$key" InstallLocation)"
expect_eq "no entry under HKLM" "" "$(wine_reg_query "HKLM\\$key" UninstallString || true)"
exists "the group in his start menu" "$menu/Programs/Demo/Demo.LNK"
exists "the shortcut on his desktop" "$profile/Desktop/Demo.LNK"
exists "the shortcut in his start menu" "$menu/Demo.LNK"

echo "== Uninstal.exe /QUIET as the same user"
quiet status 'C:\norights.exe' "$target\\Uninstal.exe" /QUIET '/LOG=C:\uninstall.log'
expect_eq "uninstallation: exit code" 0 "$status"
logged "uninstall log ends with the exit code" 'exit code 0' "$DRIVE_C/uninstall.log"
gone "DEMO.EXE" "$target_unix/DEMO.EXE"
gone "DEMOLIB.DLL" "$target_unix/DEMOLIB.DLL"
expect_eq "the entry under HKCU" "" "$(wine_reg_query "HKCU\\$key" UninstallString || true)"
gone "the group" "$menu/Programs/Demo"
gone "the shortcut on his desktop" "$profile/Desktop/Demo.LNK"
gone "the shortcut in his start menu" "$menu/Demo.LNK"
# The hidden batch file removes the uninstaller and the folder after it has ended.
wait_gone "$target_unix"
gone "the program folder" "$target_unix"

echo "== the wizard as the same user"
cp "$winctl_exe" "$WINE_TEST_WORK/winctl.exe"
ctl() { winctl_run 60 --timeout 30000 "$@"; }
status_file="$WINE_TEST_WORK/wizard.status"
(
  code=
  WINE_TIMEOUT=150 wine_run_code code 'C:\norights.exe' 'C:\CD\Setup.exe' '/LOG=C:\wizard.log'
  echo "$code" >"$status_file"
) &
runner=$!
# On XP he is told first that he has no administrator rights and what that may mean.
if [ "$version" = winxp ]; then
  note=$(ctl --class '#32770' wait Information && ctl --class '#32770' texts Information)
  grep -qF 'keine Administratorenrechte' <<<"$note" && echo "ok   told that he has no rights" ||
    fail "not told that he has no rights:"$'\n'"$note"
  ctl --class '#32770' click Information OK >/dev/null || fail "the note could not be closed"
fi
ctl find Setup " 1. Herzlich Willkommen!" >/dev/null ||
  fail "the wizard did not appear:"$'\n'"$(ctl --timeout 1000 texts Setup)"
ctl click Setup Weiter
ctl find Setup " 2. Neueste Informationen" >/dev/null || fail "no information page"
ctl click Setup Weiter
ctl find Setup " 3. Lizenzbedingungen akzeptiert?" >/dev/null || fail "no licence page"
ctl click Setup Ja
ctl find Setup " 4. Installationsverzeichnis festlegen" >/dev/null || fail "no directory page"
ctl click Setup Fertig
box=$(ctl wait Warnung && ctl texts Warnung)
grep -qF 'Static|on|Konnte Verzeichnis "C:\Programme\Demo" nicht erstellen' <<<"$box" &&
  echo "ok   the warning about the proposed folder" ||
  fail "no warning about the proposed folder:"$'\n'"$box"
ctl click Warnung OK >/dev/null || fail "the warning box could not be closed"
page=$(ctl find Setup " 4. Installationsverzeichnis festlegen" >/dev/null && ctl texts Setup)
grep -qF "|$target" <<<"$page" && echo "ok   his own folder proposed" ||
  fail "his own folder is not proposed:"$'\n'"$page"
ctl click Setup Fertig
answer_end_of_installation "$status_file"
wait "$runner" || true
expect_eq "wizard: exit code" 0 "$(cat "$status_file" 2>/dev/null)"
exists "DEMO.EXE in his folder for programs" "$target_unix/DEMO.EXE"
expect_eq "the entry under HKCU" "\"$target\\Uninstal.exe\" /QUIET" \
  "$(wine_reg_query "HKCU\\$key" QuietUninstallString || true)"
expect_eq "no entry under HKLM" "" "$(wine_reg_query "HKLM\\$key" UninstallString || true)"
finish
