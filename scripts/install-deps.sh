#!/usr/bin/env bash
# Installs every Debian package that building and testing the project needs.
# Cheap when everything is present: it only asks dpkg, and calls apt-get only for
# what is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config file
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32
  wine wine32:i386 wine64
  xvfb xauth fonts-wine fonts-liberation
  imagemagick
  liblnk-utils
  osslsigncode openssl
)

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}" >&2
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The shipped Setup.exe is a 32-bit program, and so is Wine's loader for it. Where this machine
# cannot execute 32-bit code (a kernel or hypervisor without a 32-bit mode), qemu's user-mode
# emulator runs them; the Wine harness registers it for its own tests only. Bookworm's qemu 7.2
# is of no use here (every Wine process spins for minutes and then crashes), the backports
# suite has a recent one. That suite is added as a source of its own on the machine's mirror and
# pinned low, so that nothing but the emulator is ever taken from it. A machine that executes
# 32-bit code runs Wine's 32-bit loader itself and gets none of this.
source "$(dirname "$0")/../tests/e2e/harness/i386-check.sh"
emulator=qemu-user
i386_status=0
i386_runs || i386_status=$?
# SETUP_WINE_EMULATION=force asks for the emulated run where 32-bit code runs natively too.
if [ "$i386_status" -eq 1 ] || [ "${SETUP_WINE_EMULATION:-}" = force ]; then
  version=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$emulator" 2>/dev/null || true)
  if [[ ! $version =~ ^installed\ 1:([0-9]+) ]] || [ "${BASH_REMATCH[1]}" -lt 9 ]; then
    if [ "$i386_status" -eq 1 ]; then
      echo "install-deps: this machine cannot execute 32-bit code; installing $emulator from bookworm-backports" >&2
    else
      echo "install-deps: SETUP_WINE_EMULATION=force; installing $emulator from bookworm-backports" >&2
    fi
    mirror=$(awk '/^URIs:/ && $2 ~ /\/debian\/?$/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    if [ -z "$mirror" ]; then
      mirror=$(awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    fi
    mirror=${mirror:-http://deb.debian.org/debian}
    printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$mirror" | "${sudo[@]}" tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null
    printf 'Package: *\nPin: release a=bookworm-backports\nPin-Priority: 50\n' |
      "${sudo[@]}" tee /etc/apt/preferences.d/bookworm-backports.pref >/dev/null
    "${sudo[@]}" apt-get update -qq
    # Without its recommendation qemu-user-binfmt: the handler must not change how the whole
    # machine runs 32-bit programs.
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$emulator/bookworm-backports" >/dev/null
  fi
elif [ "$i386_status" -eq 2 ]; then
  echo "install-deps: no assembler to probe for 32-bit execution (binutils); the emulator is not installed" >&2
fi
