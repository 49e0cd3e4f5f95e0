#!/usr/bin/env bash
# Redraws the README's pictures from the real window, headless and at 200 % for sharpness:
# resources/screenshots/start.png as it starts, solved.png with every panel solved,
# menu-values.png, menu-combinations.png and menu-pairs.png with a field's menu of standard
# values, of two-part combinations and of standard pairs open. With the
# Windows build in build-windows/ (scripts/windows.sh), also windows-start.png and
# windows-solved.png: the same window drawn by the Windows build under Wine, with Windows' own
# style and font engine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

cmake --build "$BUILD" --target screenshot
# A screen larger than the offscreen platform's own (scripts/screenshotscreen.json), so that the
# menus open whole beside the window: a menu keeps within its screen, and the pair list is taller
# than the default one. The window itself is drawn the same on either.
QT_QPA_PLATFORM="offscreen:configfile=$ROOT/scripts/screenshotscreen.json" QT_SCALE_FACTOR=2 \
  "$BUILD/scripts/screenshot" "$ROOT/resources/screenshots"
echo "Written: resources/screenshots/start.png, solved.png, menu-values.png, menu-combinations.png,"
echo "  menu-pairs.png"

WINDOWS_BUILD="$ROOT/build-windows/build"
# The prefix of the Windows suite (scripts/windowstests.sh): no display, the Song face among
# its fonts.
export WINEPREFIX="$ROOT/build-windows/wine"
if [ -f "$WINDOWS_BUILD/CMakeCache.txt" ] && [ -d "$WINEPREFIX" ]; then
  # Built in the Windows build's root.
  source scripts/windows/root.sh
  # shellcheck disable=SC2034  # the build folder the root sees (scripts/wasm/root.sh)
  OUT="$ROOT/build-windows"
  windows_root
  in_root cmake --build "$WINDOWS_BUILD" --target screenshot
  pictures="$(mktemp -d)"
  trap 'rm -rf "$pictures"' EXIT
  emulator="$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$WINDOWS_BUILD/CMakeCache.txt")"
  IFS=';' read -r -a emulator <<< "$emulator"
  QT_QPA_PLATFORM=windows QT_SCALE_FACTOR=2 LC_ALL=zh_CN.UTF-8 \
    "${emulator[@]}" "$WINDOWS_BUILD/screenshot.exe" "Z:${pictures//\//\\}"
  cp "$pictures/start.png" "$ROOT/resources/screenshots/windows-start.png"
  cp "$pictures/solved.png" "$ROOT/resources/screenshots/windows-solved.png"
  echo "Written: resources/screenshots/windows-start.png, resources/screenshots/windows-solved.png"
fi
