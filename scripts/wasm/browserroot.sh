#!/usr/bin/env bash
# The browser build's own Debian 13 root: what it holds, for scripts/wasm/root.sh to make and
# enter. Sourced, after scripts/packages.sh, by scripts/wasm.sh and the test of the root's mounts.

source "$(dirname "${BASH_SOURCE[0]}")/../crossqt.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../mounts.sh"
source "$(dirname "${BASH_SOURCE[0]}")/root.sh"

# shellcheck disable=SC2034  # read by scripts/wasm/root.sh
BUILD_ROOT_SUITE=trixie
# Emscripten with its optimizer and node, CMake and Ninja, the compiler cache of the suite's
# builds, Qt's host tools (moc, rcc, uic) of the version built, Boost's headers (the exact
# arithmetic), what cuts and compresses the site's files, and the window's face with Qt's Chinese
# texts.
# shellcheck disable=SC2034  # read by scripts/wasm/root.sh
BUILD_ROOT_PACKAGES=(
  emscripten binaryen nodejs cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools dpkg-dev patch
  libboost-dev
  python3-fonttools fonts-arphic-uming qt6-translations-l10n brotli gzip ca-certificates
)
# The source of the Qt it has the tools of, in /usr/src/qt6-base; an SDK folder that points at
# Debian's Emscripten, the only way Qt's CMake finds it, in /opt/emsdk.
# shellcheck disable=SC2034  # read by scripts/wasm/root.sh
BUILD_ROOT_HOOKS=(
  'chroot "$1" sh -ec "mkdir -p /usr/src/qt6-base && cd /usr/src/qt6-base &&
     apt-get source -q --download-only qt6-base=\$(dpkg-query -W -f=\${source:Version} qt6-base-dev)"'
  'mkdir -p "$1/opt/emsdk/upstream/emscripten" &&
     printf "EMSCRIPTEN_ROOT = emsdk_path + \047/upstream/emscripten\047\n" > "$1/opt/emsdk/.emscripten" &&
     ln -s /usr/bin/emcc "$1/opt/emsdk/upstream/emscripten/emcc" &&
     ln -s /usr/share/emscripten/cmake "$1/opt/emsdk/upstream/emscripten/cmake"'
)
