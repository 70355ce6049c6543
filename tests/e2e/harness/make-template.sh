#!/usr/bin/env bash
# make-template.sh <dir>: builds the template Wine prefix that every Wine test copies.
#
# Run once per test run (the CTest fixture wine_template). Booting a prefix takes seconds; a copy
# of the finished one takes a fraction of that, so each test starts from a clean, equal machine.
# Exit code 77 (skipped) when Wine is not installed or this machine cannot run 32-bit programs.
set -euo pipefail

template=${1:?usage: make-template.sh <dir>}

source "$(dirname "$0")/wine-check.sh"
reason=$(wine_unusable_reason)
if [ -n "$reason" ]; then
  echo "$reason: Wine tests are skipped" >&2
  exit 77
fi

export WINEDEBUG=-all
# No Mono and no Gecko: nothing here needs .NET or HTML, and their install prompts would block.
# No menu entries on the host for the shortcuts the programs write.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
# Wine links the profile's Desktop, Documents, ... to folders of $HOME. A home of its own keeps
# the booting from touching the real one; the links themselves are replaced below.
export HOME="$(dirname "$template")/home"
mkdir -p "$HOME"

# WINE_REUSE_TEMPLATE=1 keeps a template made by the same Wine with this same script, for quick
# runs of single tests while working on them; a full test run makes a fresh one.
stamp="$(wine --version) $(sha256sum "$0" | cut -c1-16)"
if [ -n "${WINE_REUSE_TEMPLATE:-}" ] && [ "$(cat "$template/.setup-stamp" 2>/dev/null)" = "$stamp" ]; then
  echo "template prefix reused: $template"
  exit 0
fi

rm -rf "$template" "$template.tmp"
mkdir -p "$(dirname "$template")"
export WINEPREFIX="$template.tmp"

# wineboot -i creates the prefix; wineserver -w waits until the registry is on disk.
if ! wineboot -i >"$template.log" 2>&1; then
  echo "wineboot failed, see $template.log" >&2
  cat "$template.log" >&2
  exit 1
fi
wineserver -w
# A lock file of the server that booted the template; a copy must not carry it.
rm -f "$WINEPREFIX/wineserver"
# The profile folders become real folders of the prefix: a desktop shortcut written by a test
# must land in that test's prefix, not in a folder that every test (and the host) shares.
find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while read -r link; do
  rm "$link"
  mkdir "$link"
done
# Debian's Wine does not look into the folder of its own fonts (package fonts-wine), so title
# bars would draw their buttons with the letters of a stand-in for Marlett. The fonts go into
# the prefix's font folder, where Wine finds them; what the prefix has already stays.
if [ -d /usr/share/wine/fonts ]; then
  for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$font" ] || continue
    cp -n "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
fi
echo "$stamp" >"$WINEPREFIX/.setup-stamp"
mv "$WINEPREFIX" "$template"
echo "template prefix ready: $template ($(wine --version))"
