#!/usr/bin/env bash
# Checks the Debian package in a throwaway root, never on this machine: a new minimal system of
# this machine's release (mmdebstrap), into which the package installs with its dependencies
# from the archive; the installed program's window must appear on a display of its own with its
# title; with a previous package given, that one is installed first and then upgraded; last the
# package is purged, and the root must hold exactly the files it held before. The machine's own
# package database is never touched, as root or not; inside a chroot (a fresh machine's root)
# it works the same.
#
# Usage: checkdeb.sh PACKAGE [PREVIOUS]
#   PACKAGE, PREVIOUS   a .deb, or a configured build folder whose package cpack makes
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
source "$ROOT/scripts/mounts.sh"
# The package is made by cpack, whose dependency search needs `file`.
install_missing mmdebstrap mount file dpkg-dev
[ "$(id -u)" -eq 0 ] || install_missing uidmap

fail() {
  echo "checkdeb.sh: $*" >&2
  exit 1
}

# On disk: the root (mmdebstrap makes it under TMPDIR and removes it) takes a few hundred MB.
work="$(mktemp -d /var/tmp/checkdeb.XXXXXX)"
trap 'rm -rf --one-file-system "$work"' EXIT

# package_of PACKAGE_OR_BUILD: the path of the .deb, made by cpack from a build folder.
package_of() {
  if [ -f "$1" ]; then
    printf '%s\n' "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    return
  fi
  local build out
  build="$(cd "$1" && pwd)"
  out="$build/package"
  rm -rf "$out"
  (cd "$build" && cpack -G DEB -B "$out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
  ls "$out"/*.deb
}

deb="$(package_of "$1")"
previous=""
[ -z "${2:-}" ] || previous="$(package_of "$2")"
name="$(dpkg-deb -f "$deb" Package)"
echo "Package $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"
echo "  Recommends: $(dpkg-deb -f "$deb" Recommends)"

# The check inside the root, as root there: install, window, upgrade, purge.
cat > "$work/check.sh" << 'CHECK'
#!/bin/bash
set -euo pipefail
name="$1" deb="$2" previous="$3"
source /check/display.sh
source /check/version.sh
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o Dpkg::Use-Pty=0 "$@"; }
fail() { echo "in the throwaway root: $*" >&2; exit 1; }
# Every file and folder of the system, less what apt, dpkg and the caches keep about themselves.
files() {
  find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
    -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log \
    -o -path /check \) -prune -o -print | LC_ALL=C sort
}
# The installed program opens a window with its title on a display of its own.
window() {
  local title="$1"
  # A display number the server finds free (the host's displays share the abstract sockets).
  start_display || fail "Xvfb did not start"
  HOME=/tmp/home QT_QPA_PLATFORM=xcb /usr/bin/ostek-calculator > /check/program.log 2>&1 &
  local program=$! found size=""
  found="$(find_window "$title" --onlyvisible)" || found=""
  [ -z "$found" ] || size="$(xwininfo -id "$found" | sed -n 's/^ *Width: //p;s/^ *Height: //p' | paste -sd x)"
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  local xvfb="$XVFB_PID"
  stop_display
  wait "$xvfb" 2>/dev/null || true
  [ -n "$found" ] || { cat /check/program.log; fail "no window titled \"$title\" appeared"; }
  echo "Window \"$title\" on the display, $size pixels"
}
version_of() { dpkg-deb -f "$1" Version; }
title_of() { window_title "$(version_of "$1")"; }

# The dependencies first, from the archive: the system before is the one the package needs.
for package in "$deb" $previous; do
  wanted=("$(dpkg-deb -f "$package" Depends)")
  recommended="$(dpkg-deb -f "$package" Recommends)"
  [ -z "$recommended" ] || wanted+=("$recommended")
  apt_get satisfy "${wanted[@]}" > /check/satisfy.log 2>&1 ||
    { cat /check/satisfy.log; fail "the dependencies of $(basename "$package") are not to be had"; }
done
mkdir -p /tmp/home
before="$(files)"
if [ -n "$previous" ]; then
  apt_get install "$previous" > /check/install-previous.log 2>&1 || { cat /check/install-previous.log; fail "the previous package does not install"; }
  window "$(title_of "$previous")"
fi
apt_get install "$deb" > /check/install.log 2>&1 || { cat /check/install.log; fail "the package does not install"; }
[ "$(dpkg-query -W -f='${Version}' "$name")" = "$(version_of "$deb")" ] || fail "$name is not at $(version_of "$deb") after the install"
dpkg --verify "$name" || fail "the installed files differ from the package's"
[ -z "$previous" ] || echo "Upgraded from $(version_of "$previous") to $(version_of "$deb")"
window "$(title_of "$deb")"
installed="$(dpkg -L "$name")"

# The dependencies stay (they were not the package's to remove); everything of its own goes.
apt_get purge "$name" > /check/purge.log 2>&1 || { cat /check/purge.log; fail "the package does not purge"; }
status="$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null)" || status=not-installed
[ "$status" = not-installed ] || fail "$name is $status after the purge"
after="$(files)"
rm -rf /tmp/home
[ "$before" = "$after" ] || fail "the purge leaves the system changed:
$(diff <(echo "$before") <(echo "$after") | grep '^[<>]')"
echo "Purged: of its $(wc -l <<< "$installed") paths nothing is left, the system as before"
CHECK

# The display's tools come with the root; the packages themselves install from their files.
packages=(xvfb xdotool x11-utils)
sources=()
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$list" ] && sources+=("$list")
done
[ ${#sources[@]} -gt 0 ] || fail "this machine lists no package sources for the root"
suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
export CHECK_FILES="$work/check" CHECK_NAME="$name" CHECK_PREVIOUS=""
mkdir "$CHECK_FILES"
cp "$deb" "$CHECK_FILES/new.deb"
# The check's display and the window's title as every script has them.
cp "$work/check.sh" "$ROOT/scripts/display.sh" "$ROOT/scripts/version.sh" "$CHECK_FILES/"
if [ -n "$previous" ]; then
  cp "$previous" "$CHECK_FILES/previous.deb"
  CHECK_PREVIOUS=/check/previous.deb
fi
mode=root
[ "$(id -u)" -eq 0 ] || mode=unshare
# As root mmdebstrap mounts /proc, /sys and /dev's files into the root where it runs: there in a
# mount namespace of the check's own, whose mounts never reach this machine's (scripts/mounts.sh).
# Without root, its own user namespace holds them.
own_mounts=()
[ "$mode" = unshare ] || own_mounts=(with_own_mounts "$work")
echo "A throwaway $suite root ($mode mode) for the package's install, start, upgrade and purge"
started=$SECONDS
TMPDIR="$work" "${own_mounts[@]}" mmdebstrap --quiet --mode="$mode" --variant=apt \
  --include="$(IFS=,; echo "${packages[*]}")" \
  --customize-hook='cp -r "$CHECK_FILES" "$1/check"' \
  --customize-hook='chroot "$1" bash /check/check.sh "$CHECK_NAME" /check/new.deb "$CHECK_PREVIOUS"' \
  "$suite" /dev/null "${sources[@]}" < /dev/null > "$work/mmdebstrap.log" 2>&1 || {
    cat "$work/mmdebstrap.log" >&2
    fail "the check in the throwaway root failed"
  }
grep -E '^(Window|Upgraded|Purged)' "$work/mmdebstrap.log" || true
echo "The package checked in a throwaway root in $((SECONDS - started)) s; this machine's packages untouched"
