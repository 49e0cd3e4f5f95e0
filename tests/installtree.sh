#!/usr/bin/env bash
# Installs the built calculator into a temporary prefix and checks its desktop files there:
# the menu entry and the software-centre description validate, and they name files installed.
# Usage: installtree.sh BUILD_DIR SOURCE_DIR VERSION APP_ID, the version and the id the build
# was configured with.
set -euo pipefail
build=$1
source=$2
version=$3
app_id=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"

# The entry starts the installed program and shows the installed icon.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
test -x "$prefix/bin/$exec_name"
test -f "$share/icons/hicolor/scalable/apps/$icon.svg"
for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  # A PNG's width and height are the two big-endian words from byte 16 on.
  [ "$(od -An -j16 -N8 -tx1 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    { echo "$png is not $size x $size"; exit 1; }
done
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo"

# With a place where the screenshots are published, the description lists them and still validates.
with_screenshots=$prefix/with-screenshots.metainfo.xml
cmake -DPROJECT_VERSION="$version" -DCALC_APP_ID="$app_id" \
  -DCALCULATOR_SCREENSHOTS_URL=https://example.org/calculator/screenshots/ \
  -DMETAINFO_OUT="$with_screenshots" -P "$source/resources/metainfo.cmake"
grep -q '<image>https://example.org/calculator/screenshots/start.png</image>' "$with_screenshots"
appstreamcli validate --no-net "$with_screenshots"
echo "installed tree is valid"
