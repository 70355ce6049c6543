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
#     group and the shortcuts.
source "$WINE_HARNESS/wine-lib.sh"
source "$(dirname "$0")/../shell/demo_medium.sh"

usage="usage: standard_user.sh <Setup.exe> <norights.exe> <DEMO.exe> <DEMOLIB.dll> <medium>"
usage+=" [version]"
setup_exe=${1:?$usage}
norights_exe=${2:?$usage}
demo_exe=${3:?$usage}
demo_dll=${4:?$usage}
demo_source=${5:?$usage}
version=${6:-win10}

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
finish
