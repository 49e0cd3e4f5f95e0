#!/usr/bin/env bash
# Checks that the version has one source, project() in CMakeLists.txt: a copy of the tree with
# another version there (and the changelog entry a release adds) builds a program whose window
# title, Debian package, software-centre description and manual page carry it, and, where the
# Windows Qt is built, a Windows configuration whose version resource and manifest do.
# Usage: tests/versionsource.sh   (test.sh runs it)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CACHE="${CALC_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-windows}"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/display.sh"
install_missing xvfb xdotool dpkg-dev

VERSION=4.2
work="$(mktemp -d)"
cleanup() {
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "versionsource.sh: $*" >&2
  exit 1
}

# The tree as it stands, committed or not, with the other version.
src="$work/src"
mkdir -p "$src"
# Files deleted but not committed yet are still listed: cp skips them.
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents --no-dereference -t "$src" 2>/dev/null || true)
sed -i "s/^project(OstekCalculator VERSION [0-9.]*/project(OstekCalculator VERSION $VERSION/" \
  "$src/CMakeLists.txt"
changelog="$src/resources/debian/changelog"
{ printf 'ostek-calculator (%s) stable; urgency=medium\n\n  * A trial.\n\n' "$VERSION"
  printf ' -- Ostek <calculator@ostek.invalid>  Wed, 23 Dec 2026 12:00:00 +0000\n\n'
  cat "$changelog"
} > "$changelog.new"
mv "$changelog.new" "$changelog"

build="$work/build"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" --parallel > "$work/build.log" || { tail -40 "$work/build.log"; exit 1; }
(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }

deb="$work/package/ostek-calculator_${VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no package $(basename "$deb"): $(ls "$work/package")"
[ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package says version $(dpkg-deb -f "$deb" Version)"
member() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/$1"; }
member metainfo/com.ostek.calculator.metainfo.xml | grep -q "<release version=\"$VERSION\"" ||
  fail "the software-centre description names another version"
member man/man1/ostek-calculator.1.gz | gzip -dc | grep -q "\"ostek-calculator $VERSION\"" ||
  fail "the manual page names another version"

# The window's title, read from the window itself on a display of its own.
start_display || fail "no display"
QT_QPA_PLATFORM=xcb "$build/app/ostek-calculator" > "$work/program.log" 2>&1 &
program=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --name "^计算器 V${VERSION//./\\.}    Ostek\$" 2>/dev/null | head -1)" || true
  [ -n "$window" ] && break
  sleep 0.1
done
kill "$program" 2>/dev/null || true
[ -n "$window" ] || { cat "$work/program.log"; fail "no window titled 计算器 V$VERSION    Ostek"; }

# The Windows program's version resource and manifest, where the Windows Qt is at hand.
qt_cmake="$(ls "$CACHE"/qt-*-mingw64-*/bin/qt-cmake 2>/dev/null | head -1)" || true
if [ -n "$qt_cmake" ]; then
  "$qt_cmake" -S "$src" -B "$work/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$src/scripts/windows/mingw64.cmake" > /dev/null
  resources="$work/windows/resources/windows"
  grep -q "FILEVERSION *${VERSION/./,},0,0" "$resources/calculator.rc" &&
    grep -q "\"FileVersion\", *\"$VERSION\"" "$resources/calculator.rc" ||
    fail "the Windows version resource names another version"
  grep -q "version=\"$VERSION.0.0\"" "$resources/calculator.manifest" ||
    fail "the Windows manifest names another version"
  windows="; the Windows version resource and manifest"
else
  windows=" (no Windows Qt built: the Windows resources not checked)"
fi
echo "Version $VERSION in project() reaches the window title, the package $(basename "$deb"), its" \
  "description and manual page$windows"
