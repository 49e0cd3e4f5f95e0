#!/usr/bin/env bash
# Builds the Debian package, installs it system-wide and checks that the installed program
# starts and opens its window (headless), then leaves the machine as it found it: a copy of the
# package that was installed before is installed again in its earlier version, else the package
# is purged, and so are the dependencies its install added. Needs root.
# Usage: checkdeb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$build/package
program=/usr/bin/ostek-calculator
name=ostek-calculator
source "$(dirname "$0")/packages.sh"

rm -rf "$out"
mkdir -p "$out/before"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
echo "Package $(basename "$deb") depends on: $(dpkg-deb -f "$deb" Depends)"

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -q "$@" >/dev/null
}

# What was there before: the package installed (kept as a .deb of the files installed, so that
# the same version comes back), or its configuration files only, or nothing.
before=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null) || before=not-installed
if [ "$before" = installed ]; then
  install_missing dpkg-repack
  earlier=$(dpkg-query -W -f='${Version}' "$name")
  automatic=$(apt-mark showauto "$name")
  (cd "$out/before" && dpkg-repack "$name" >"$out/before/repack.log" 2>&1) ||
    { cat "$out/before/repack.log"; exit 1; }
  echo "Installed before: $name $earlier, put back afterwards"
fi
# The packages the install adds besides this one, dependencies not installed yet (upgrades of
# installed ones excepted): they go again afterwards.
added=$(apt-get install -s --reinstall --allow-downgrades --no-install-recommends "$deb" 2>/dev/null |
  sed -n 's/^Inst \([^ ]*\) (.*/\1/p' | grep -vx "$name") || true
restore() {
  case "$before" in
    installed)
      apt_get install --reinstall --allow-downgrades --no-install-recommends "$out"/before/*.deb
      [ -z "$automatic" ] || apt-mark auto "$name" >/dev/null ;;
    config-files) apt_get remove "$name" ;;
    *) apt_get purge "$name" ;;
  esac
  [ -z "$added" ] || apt_get purge $added
}
trap restore EXIT

apt_get install --reinstall --allow-downgrades --no-install-recommends "$deb"

# Still running when the time is up (124) means it reached its event loop with the window open.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$program" || status=$?
if [ "$status" -ne 124 ]; then
  echo "checkdeb: $program ended with status $status instead of running" >&2
  exit 1
fi
echo "Installed package starts: $program"
