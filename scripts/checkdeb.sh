#!/usr/bin/env bash
# Builds the Debian package, installs it system-wide and checks that the installed program
# starts and opens its window (headless), then removes it again. Needs root.
# Usage: checkdeb.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$build/package
program=/usr/bin/ostek-calculator

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
echo "Package $(basename "$deb") depends on: $(dpkg-deb -f "$deb" Depends)"

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall --no-install-recommends "$deb" >/dev/null
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -q ostek-calculator >/dev/null' EXIT

# Still running when the time is up (124) means it reached its event loop with the window open.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$program" || status=$?
if [ "$status" -ne 124 ]; then
  echo "checkdeb: $program ended with status $status instead of running" >&2
  exit 1
fi
echo "Installed package starts: $program"
