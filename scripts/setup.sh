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
  ccache                         # a compiler cache: a build in a new clone reuses earlier compiles
)
# A caller that needs more (sanitizer run, benchmarks) names them before sourcing this file.
PACKAGES+=(${EXTRA_PACKAGES[@]+"${EXTRA_PACKAGES[@]}"})

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/compilecache.sh"

# qt_offered: the version of qt6-base-dev installed, else the one apt would install; nothing
# where the system has none.
qt_offered() {
  local version
  version="$(dpkg-query -W -f='${Status} ${Version}' qt6-base-dev 2>/dev/null |
    sed -n 's/^install ok installed //p')" || true
  [ -n "$version" ] ||
    version="$(apt-cache policy qt6-base-dev 2>/dev/null | sed -n 's/^ *Candidate: //p' |
      grep -vx '(none)')" || true
  printf '%s' "$version"
}

# The distribution's Qt must be 6.4 or later (an older one would fail deep in CMake): asked
# before anything is installed, so that a system without it stops as it was. apt knows the
# versions from its lists alone, which a new system may not have yet.
QT_FOUND="$(qt_offered)"
if [ -z "$QT_FOUND" ]; then
  as_root apt-get -o DPkg::Lock::Timeout=900 update -q
  QT_FOUND="$(qt_offered)"
fi
if [ -z "$QT_FOUND" ] || dpkg --compare-versions "$QT_FOUND" lt 6.4; then
  offered="no Qt 6 (no package qt6-base-dev)"
  [ -z "$QT_FOUND" ] || offered="Qt ${QT_FOUND%%[+-]*} (qt6-base-dev $QT_FOUND)"
  echo "The calculator needs Qt 6.4 or later; this system offers $offered." >&2
  echo "Debian 12 and 13 have it. Nothing was installed." >&2
  exit 1
fi

install_missing "${PACKAGES[@]}"
# A caller that starts more work once the packages are there (test.sh's lanes) does so now,
# while the calculator compiles.
[ "$(type -t setup_installed)" != function ] || setup_installed

# configure BUILD_DIR [CMAKE_OPTION...]: configures the build folder with those options and
# CMAKE_ARGS, afresh whenever they differ from the ones it was last configured with; it compiles
# through the compiler cache.
cached_build_options "$ROOT"
configure() {
  local dir="$1"
  shift
  # shellcheck disable=SC2206 # split on purpose: the variable holds several options
  local options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${CACHED_BUILD_OPTIONS[@]}" "$@" ${CMAKE_ARGS:-})
  local stamp="$dir/configured-with.txt"
  if [ ! -f "$dir/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "${options[*]}" ]; then
    cmake --fresh -S "$ROOT" -B "$dir" "${options[@]}"
    printf '%s' "${options[*]}" > "$stamp"
  fi
}

configure "$BUILD"
cmake --build "$BUILD" --parallel
