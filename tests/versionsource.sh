#!/usr/bin/env bash
# Checks that the version has one source, project() in CMakeLists.txt: a copy of the tree with
# another version there (and the changelog entry a release adds), and nothing else changed,
# passes the whole Linux suite, and builds a program whose window title, Debian package,
# software-centre description and manual page carry it, and, where the Windows build is at
# hand, a Windows configuration whose version resource and manifest do. The copy and its build
# stay in build/version-trial/ (rebuilt as the tree changes), its package in
# build/version-trial/package/ for scripts/checkdeb.sh to upgrade to.
# Usage: tests/versionsource.sh   (test.sh runs it)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LINUX_BUILD="${BUILD:-$ROOT/build}"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/display.sh"
source "$ROOT/scripts/version.sh"
source "$ROOT/scripts/compilecache.sh"
install_missing xvfb xdotool dpkg-dev file rsync ccache

VERSION=4.2
TITLE="$(window_title "$VERSION")"
trial="$LINUX_BUILD/version-trial"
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

# The tree as it stands, committed or not, with the other version; files that did not change
# since the last run keep their times, so that the build is incremental.
stage="$work/stage"
mkdir -p "$stage"
# Files deleted but not committed yet are still listed: cp skips them.
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents --no-dereference -t "$stage" 2>/dev/null || true)
sed -i "s/^project(OstekCalculator VERSION [0-9.]*/project(OstekCalculator VERSION $VERSION/" \
  "$stage/CMakeLists.txt"
[ "$(project_version "$stage/CMakeLists.txt")" = "$VERSION" ] || fail "the version in the copy is not $VERSION"
changelog="$stage/resources/debian/changelog"
{ printf 'ostek-calculator (%s) stable; urgency=medium\n\n  * A trial.\n\n' "$VERSION"
  printf ' -- Ostek <calculator@ostek.invalid>  Wed, 23 Dec 2026 12:00:00 +0000\n\n'
  cat "$changelog"
} > "$changelog.new"
mv "$changelog.new" "$changelog"
src="$trial/src"
# Built as test.sh builds the tree, in build/ beside the sources and through the compiler cache:
# what the version does not reach is compiled once, for the tree and its copy.
build="$src/build"
mkdir -p "$src"
rsync -r --checksum --links --delete --filter='protect /build/' "$stage/" "$src/"

# The whole suite, as test.sh runs it here.
cached_build_options "$src"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${CACHED_BUILD_OPTIONS[@]}" \
  > "$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$build" --parallel > "$work/build.log" || { tail -40 "$work/build.log"; exit 1; }
echo "The suite at version $VERSION:"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
rm -rf "$trial/package"
(cd "$build" && cpack -G DEB -B "$trial/package" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }

deb="$trial/package/ostek-calculator_${VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no package $(basename "$deb"): $(ls "$trial/package")"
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
window="$(find_window "$TITLE")" || window=""
kill "$program" 2>/dev/null || true
[ -n "$window" ] || { cat "$work/program.log"; fail "no window titled $TITLE"; }

# The Windows program's version resource and manifest, with the Qt of the Windows build,
# configured in that build's root (where that Qt's path is), which sees the copy too.
windows_qt="$(sed -n 's|^Qt6_DIR:[A-Z]*=\(.*\)/lib/cmake/Qt6$|\1|p' "$ROOT/build-windows/build/CMakeCache.txt" 2>/dev/null)" || true
toolchain="$windows_qt/lib/cmake/Qt6/qt.toolchain.cmake"
if [ -n "$windows_qt" ]; then
  source "$ROOT/scripts/windows/root.sh"
  # shellcheck disable=SC2034  # the build folder the root sees (scripts/wasm/root.sh)
  OUT="$trial"
  windows_root
fi
if [ -n "$windows_qt" ] && in_root test -f "$toolchain"; then
  rm -rf "$trial/windows"
  in_root cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -S "$src" -B "$trial/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$src/scripts/windows/mingw64.cmake" > /dev/null
  resources="$trial/windows/resources/windows"
  grep -q "FILEVERSION *${VERSION/./,},0,0" "$resources/calculator.rc" &&
    grep -q "\"FileVersion\", *\"$VERSION\"" "$resources/calculator.rc" ||
    fail "the Windows version resource names another version"
  grep -q "version=\"$VERSION.0.0\"" "$resources/calculator.manifest" ||
    fail "the Windows manifest names another version"
  windows="; the Windows version resource and manifest"
else
  windows=" (no Windows build: the Windows resources not checked)"
fi
echo "Version $VERSION in project() reaches the window title, the package $(basename "$deb"), its" \
  "description and manual page$windows"
