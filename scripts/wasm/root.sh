#!/usr/bin/env bash
# The browser build's own Debian 13 root: Debian 13's Emscripten, its Qt tools and the source of
# its Qt, which the build runs in; this machine keeps its own release and packages. Sourced by
# scripts/wasm.sh after scripts/crossqt.sh, whose lock_cache it uses, and scripts/mounts.sh.
#
#   make_build_root CACHE   makes the root once into CACHE/root-KEY (BUILD_ROOT), KEY a hash of
#                           this recipe; two runs on one cache wait for each other
#   in_root COMMAND...      runs COMMAND in the root as the calling user, in the current folder,
#                           with the cache, the checkout and the build folder at the same paths as
#                           here; the root itself stays as it was made

BUILD_ROOT_SUITE=trixie
BUILD_ROOT_SOURCES=(
  "deb http://deb.debian.org/debian trixie main"
  "deb-src http://deb.debian.org/debian trixie main"
  "deb http://deb.debian.org/debian trixie-updates main"
  "deb-src http://deb.debian.org/debian trixie-updates main"
  "deb http://deb.debian.org/debian-security trixie-security main"
  "deb-src http://deb.debian.org/debian-security trixie-security main"
)
# Emscripten with its optimizer and node, CMake and Ninja, Qt's host tools (moc, rcc, uic) of the
# version built, Boost's headers (the exact arithmetic), what cuts and compresses the site's files,
# and the window's face with Qt's Chinese texts.
BUILD_ROOT_PACKAGES=(
  emscripten binaryen nodejs cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev patch
  libboost-dev
  python3-fonttools fonts-arphic-uming qt6-translations-l10n brotli gzip ca-certificates
)
# What the root holds besides its packages, made as it is made: the source of the Qt it has the
# tools of, in /usr/src/qt6-base; an SDK folder that points at Debian's Emscripten, the only way
# Qt's CMake finds it, in /opt/emsdk.
BUILD_ROOT_HOOKS=(
  'chroot "$1" sh -ec "mkdir -p /usr/src/qt6-base && cd /usr/src/qt6-base &&
     apt-get source -q --download-only qt6-base=\$(dpkg-query -W -f=\${source:Version} qt6-base-dev)"'
  'mkdir -p "$1/opt/emsdk/upstream/emscripten" &&
     printf "EMSCRIPTEN_ROOT = emsdk_path + \047/upstream/emscripten\047\n" > "$1/opt/emsdk/.emscripten" &&
     ln -s /usr/bin/emcc "$1/opt/emsdk/upstream/emscripten/emcc" &&
     ln -s /usr/share/emscripten/cmake "$1/opt/emsdk/upstream/emscripten/cmake"'
)

make_build_root() {
  local cache="$1" key
  key="$(
    declare -f make_build_root in_root
    printf '%s\n' "$BUILD_ROOT_SUITE" "${BUILD_ROOT_SOURCES[@]}" "${BUILD_ROOT_PACKAGES[@]}" \
      "${BUILD_ROOT_HOOKS[@]}"
  )"
  key="$(sha256sum <<< "$key" | cut -c1-12)"
  # shellcheck disable=SC2034 # read by the script that sources this file
  BUILD_ROOT_KEY="$key"
  BUILD_ROOT="$cache/root-$key"
  mkdir -p "$cache"
  local lock
  lock_cache lock "$cache/.root-lock" "The Debian 13 root"
  if [ -f "$BUILD_ROOT/.complete" ]; then
    echo "The Debian 13 root: $BUILD_ROOT (cached)"
    exec {lock}>&-
    return
  fi
  echo "Making the Debian 13 root $BUILD_ROOT"
  local started=$SECONDS hooks=() hook old
  for hook in "${BUILD_ROOT_HOOKS[@]}"; do hooks+=(--customize-hook="$hook"); done
  # A root of an earlier recipe serves no build any more.
  for old in "$cache"/root-*; do
    [ ! -d "$old" ] || as_root rm -rf --one-file-system "$old"
  done
  with_own_mounts "$cache" mmdebstrap --quiet --mode=root --variant=minbase \
    --aptopt='APT::Install-Recommends "false"' --skip=cleanup/apt/lists \
    --include="$(IFS=,; echo "${BUILD_ROOT_PACKAGES[*]}")" "${hooks[@]}" \
    "$BUILD_ROOT_SUITE" "$BUILD_ROOT" "${BUILD_ROOT_SOURCES[@]}" < /dev/null > "$cache/root.log" 2>&1 ||
    { tail -n 30 "$cache/root.log"; echo "wasm.sh: the Debian 13 root could not be made" >&2; exit 1; }
  as_root touch "$BUILD_ROOT/.complete"
  exec {lock}>&-
  echo "The Debian 13 root made in $((SECONDS - started)) s"
}

in_root() {
  local user environment=(HOME=/tmp LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin
    EMSDK=/opt/emsdk EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs)
  [ -z "${SOURCE_DATE_EPOCH:-}" ] || environment+=("SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH")
  user="$(id -u):$(id -g)"
  # The mounts are the root's own (scripts/mounts.sh), /dev's a slave of the machine's: nothing
  # done to them reaches the machine's, and all are gone when the command ends.
  with_own_mounts "$BUILD_ROOT" bash -c '
    set -e
    root="$1" user="$2" binds="$3" folder="$4" count="$5"
    shift 5
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    while IFS= read -r bind; do
      mkdir -p "$bind" "$root$bind"
      mount --bind "$bind" "$root$bind"
      mount --make-slave "$root$bind"
    done <<< "$binds"
    environment=("${@:1:$count}")
    shift "$count"
    chroot --userspec="$user" "$root" /usr/bin/env -i "${environment[@]}" \
      bash -c "cd \"\$1\" 2> /dev/null || cd /; shift; exec \"\$@\"" in-root "$folder" "$@"
  ' in-root "$BUILD_ROOT" "$user" "$(printf '%s\n' "$CACHE" "$ROOT" "$OUT")" "$PWD" \
    "${#environment[@]}" "${environment[@]}" "$@"
}
