#!/usr/bin/env bash
# Installs what the calculator needs from the distribution's packages, then configures and
# builds it incrementally in build/. Sourced by start.sh and test.sh.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD:-$ROOT/build}"

PACKAGES=(
  g++ cmake ninja-build          # the tool chain
  libboost-dev                   # Boost.Multiprecision: the exact arithmetic of the standard values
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

# The distribution's Qt must be 6.4 or later; an older one would fail deep in CMake.
QT_FOUND="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
if dpkg --compare-versions "$QT_FOUND" lt 6.4; then
  echo "The calculator needs Qt 6.4 or later; this system's Qt is ${QT_FOUND%%[+-]*} (qt6-base-dev $QT_FOUND)." >&2
  echo "Debian 12 and Ubuntu 24.04 or later have it." >&2
  exit 1
fi

# configure BUILD_DIR [CMAKE_OPTION...]: configures the build folder with those options and
# CMAKE_ARGS, afresh whenever they differ from the ones it was last configured with.
configure() {
  local dir="$1"
  shift
  local options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" ${CMAKE_ARGS:-})
  local stamp="$dir/configured-with.txt"
  if [ ! -f "$dir/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${options[*]}" ]; then
    cmake --fresh -S "$ROOT" -B "$dir" "${options[@]}"
    printf '%s' "${options[*]}" > "$stamp"
  fi
}

configure "$BUILD"
cmake --build "$BUILD" --parallel
