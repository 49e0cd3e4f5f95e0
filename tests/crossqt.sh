#!/usr/bin/env bash
# The cross builds' Qt recipe (scripts/crossqt.sh), tried on a small stand-in for Qt's source in
# a cache whose path holds a space: built once and then taken from the cache; a change of the
# configure arguments, of a recipe file or of the fetch builds anew beside it; two runs at once
# of one recipe wait for each other and build once, of two recipes build side by side; the work
# folder's path is left out of what is built.
# Usage: tests/crossqt.sh; exits 77 (skipped) where cmake, ninja, g++ or dpkg-dev is missing.
set -euo pipefail
for tool in cmake ninja g++ dpkg-parsechangelog; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
source "$(dirname "$0")/../scripts/crossqt.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "crossqt.sh: $*" >&2
  exit 1
}
cache="$work/a cache"
recipe="$work/recipe.sed"
echo 's/^/ /' > "$recipe"

# A library that names its own source file, as Qt's messages do, built slowly enough for two
# runs to overlap.
fetch_stand_in() {
  local source="$1/qtbase"
  mkdir -p "$source/debian" "$source/LICENSES"
  printf 'stand-in (1.0-1) unstable; urgency=medium\n\n  * Made up.\n\n -- A <a@example.invalid>  Mon, 01 Jan 2024 00:00:00 +0000\n' \
    > "$source/debian/changelog"
  echo 'const char* where() { return __FILE__; }' > "$source/where.cpp"
  cat > "$source/CMakeLists.txt" << 'EOF'
cmake_minimum_required(VERSION 3.25)
project(standin CXX)
add_custom_command(OUTPUT slow.txt COMMAND sleep 1 COMMAND touch slow.txt)
add_library(where STATIC where.cpp slow.txt)
install(TARGETS where)
EOF
}

build() {
  cross_qt standin --label "the stand-in" --cache "$cache" --source-version "1.0+dfsg-1" \
    --fetch fetch_stand_in --recipe-file "$recipe" --tool g++ --jobs 2 -- "$@"
}

build -DCMAKE_BUILD_TYPE=Release > "$work/first.log"
first="$CROSS_QT_PREFIX"
[ -f "$first/.complete" ] || fail "the first run built nothing: $(cat "$work/first.log")"
[ "$CROSS_QT_VERSION" = 1.0 ] || fail "the version is $CROSS_QT_VERSION, not 1.0"
! grep -q "$work" "$first/lib/libwhere.a" || fail "the work folder's path is in the library"
grep -q 'where\.cpp' "$first/lib/libwhere.a" || fail "the library does not name its source"
[ -z "$(ls -d "$cache"/work-* 2>/dev/null)" ] || fail "the work folder is left after a build"

build -DCMAKE_BUILD_TYPE=Release > "$work/again.log"
[ "$CROSS_QT_PREFIX" = "$first" ] && grep -q '(cached)' "$work/again.log" ||
  fail "the second run did not take the cached build"

echo 's/^/  /' > "$recipe"
build -DCMAKE_BUILD_TYPE=Release > /dev/null
[ "$CROSS_QT_PREFIX" != "$first" ] || fail "a changed recipe file gave the same build"
eval "$(declare -f fetch_stand_in | sed 's/Made up/Made up again/')"
build -DCMAKE_BUILD_TYPE=Release > /dev/null
[ "$CROSS_QT_PREFIX" != "$first" ] || fail "a changed fetch gave the same build"

# at_once ONE OTHER: two runs at once with the configure arguments ONE and OTHER; what both said
# goes to both.log.
at_once() {
  build "$1" > "$work/one.log" &
  local one=$!
  build "$2" > "$work/other.log" &
  local other=$!
  wait "$one" && wait "$other" || fail "one of two runs at once failed: $(cat "$work/one.log" "$work/other.log")"
  cat "$work/one.log" "$work/other.log" > "$work/both.log"
}

# Two at once with other configure arguments: one builds anew, the other waits and takes its
# build.
at_once -DCMAKE_BUILD_TYPE=Debug -DCMAKE_BUILD_TYPE=Debug
[ "$(grep -c '^Building ' "$work/both.log")" = 1 ] &&
  [ "$(grep -c 'waiting for another build' "$work/both.log")" = 1 ] &&
  [ "$(grep -c '(cached)' "$work/both.log")" = 1 ] ||
  fail "two runs at once did not build once and wait once: $(cat "$work/both.log")"
# Two at once of two recipes: each builds, neither waits for the other.
at_once -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_BUILD_TYPE=RelWithDebInfo
[ "$(grep -c '^Building ' "$work/both.log")" = 2 ] && ! grep -q 'waiting for another build' "$work/both.log" ||
  fail "two recipes at once did not build side by side: $(cat "$work/both.log")"
[ "$(ls -d "$cache"/qt-1.0-standin-* | wc -l)" = 6 ] || fail "not six builds for six keys: $(ls "$cache")"
echo "cross_qt: cached, keyed, locked and mapped"
