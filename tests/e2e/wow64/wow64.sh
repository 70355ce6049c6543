#!/usr/bin/env bash
# wow64.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <examples/demo/medium>: the 32-bit Setup.exe
# and its uninstaller, quiet, in a 64-bit Windows 10 prefix:
#   - the proposal C:\Programme\Demo becomes C:\Program Files (x86)\Demo, the folder of the
#     32-bit programs; nothing lands in the 64-bit "Program Files";
#   - the uninstall entry lies in the registry's 32-bit view (Software\Wow6432Node) only;
#   - the uninstaller finds its entry there and removes everything; its batch file is run by
#     the 32-bit command interpreter, syswow64\cmd.exe, which Windows starts for a 32-bit program
#     that asks for the one in the system folder;
#   - /DIR= naming the 64-bit "Program Files" is taken as it is.
source "$WINE_HARNESS/wine-lib.sh"

usage="usage: wow64.sh <Setup.exe> <DEMO.exe> <DEMOLIB.dll> <medium>"
setup_exe=${1:?$usage}
demo_exe=${2:?$usage}
demo_dll=${3:?$usage}
demo_source=${4:?$usage}

WINE_NO_DISPLAY=1 wine_prefix_new win10
[ -d "$DRIVE_C/windows/syswow64" ] || fail "the prefix is no 64-bit Windows (no syswow64)"

source "$(dirname "$0")/../shell/demo_medium.sh"
demo_medium "$DRIVE_C/CD" "$setup_exe" "$demo_exe" "$demo_dll" "$demo_source"

x86="$DRIVE_C/Program Files (x86)"
x64="$DRIVE_C/Program Files"
# The registry files as Wine writes them: keys in brackets, backslashes doubled.
wow_key='[Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo]'
native_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo]'
has_key() { wine_stop; grep -qiF "$1" "$WINEPREFIX/system.reg"; }

echo "== the proposal, quietly"
quiet status 'C:\CD\Setup.exe' /QUIET '/LOG=C:\install.log'
expect_eq "installation: exit code" 0 "$status"
for f in DEMO.EXE Liesmich.txt Uninstal.exe; do exists "$f in Program Files (x86)" "$x86/Demo/$f"; done
gone "Demo in the 64-bit Program Files" "$x64/Demo"
gone "a folder Programme" "$DRIVE_C/Programme"
has_key "$wow_key" && echo "ok   the entry is in the 32-bit view" || fail "no uninstall entry below Wow6432Node"
has_key "$native_key" && fail "an uninstall entry in the 64-bit view" || echo "ok   no entry in the 64-bit view"
expect_eq "UninstallString" '"C:\Program Files (x86)\Demo\Uninstal.exe"' \
  "$(wine_reg_query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Demo' UninstallString)"

echo "== the uninstaller finds its entry in its view"
# Wine's trace of processes and loaded DLLs shows which interpreter ran the batch file: the
# 32-bit one loads its DLLs from syswow64.
WINEDEBUG=+process,+loaddll quiet status 'C:\Program Files (x86)\Demo\Uninstal.exe' /QUIET \
  '/LOG=C:\uninstall.log' 2>"$WINE_TEST_WORK/trace.log"
expect_eq "uninstallation: exit code" 0 "$status"
wait_gone "$x86/Demo"
gone "the program folder" "$x86/Demo"
exists "Program Files (x86) itself" "$x86"
has_key "$wow_key" && fail "the uninstall entry is still there" || echo "ok   the entry is gone"
# The batch file's interpreter is the cmd.exe of syswow64, the 32-bit one: Wine's trace names
# the process by the path the uninstaller asked for (system32\cmd.exe), but the DLLs the process
# loads are found beside its image, in syswow64.
trace="$WINE_TEST_WORK/trace.log"
cmd_thread=$(grep -a 'NtCreateUserProcess .*\\cmd\.exe" pid' "$trace" | sed -n 's/.* tid \([0-9a-f]*\) .*/\1/p' | head -n 1)
if [ -z "$cmd_thread" ]; then
  fail "the uninstaller started no cmd.exe"
elif grep -a "^$cmd_thread:trace:loaddll" "$trace" | grep -qi 'syswow64\\\\kernel32\.dll'; then
  echo "ok   the batch file ran in syswow64\cmd.exe"
else
  fail "the batch file's cmd.exe is not the one of syswow64: $(grep -a "^$cmd_thread:trace:loaddll" "$trace" | grep -i kernel32 | head -n 1)"
fi

echo "== /DIR= names the 64-bit Program Files"
quiet status 'C:\CD\Setup.exe' /QUIET '/DIR=C:\Program Files\Demo'
expect_eq "installation with /DIR: exit code" 0 "$status"
exists "Demo in Program Files" "$x64/Demo/DEMO.EXE"
gone "Demo in Program Files (x86)" "$x86/Demo"
quiet status 'C:\Program Files\Demo\Uninstal.exe' /QUIET
expect_eq "its uninstallation: exit code" 0 "$status"
wait_gone "$x64/Demo"
gone "the program folder in Program Files" "$x64/Demo"
exists "Program Files itself" "$x64"
finish
