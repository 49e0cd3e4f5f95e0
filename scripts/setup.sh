#!/usr/bin/env bash
# Installs what the calculator needs from the distribution's packages, then configures and
# builds it incrementally in build/. Sourced by start.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"

PACKAGES=(
  g++ cmake ninja-build          # the tool chain
  qt6-base-dev qt6-qpa-plugins   # Qt 6 Widgets and its platform plugins (xcb, wayland, offscreen)
  qt6-translations-l10n          # Qt's own texts in Chinese: the fields' edit menu
  fonts-arphic-uming             # a Song-style face for the fields ("AR PL UMing CN")
  fonts-noto-cjk                 # a CJK face for captions, so Chinese never shows as boxes
  locales                        # a comma-decimal locale, to prove the numbers ignore the locale
)
# A caller that needs more (sanitizer run, benchmarks) names them before sourcing this file.
PACKAGES+=(${EXTRA_PACKAGES[@]+"${EXTRA_PACKAGES[@]}"})

source "$ROOT/scripts/packages.sh"
install_missing "${PACKAGES[@]}"

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-}
fi
cmake --build "$BUILD" --parallel
