#!/usr/bin/env bash
# A Debian root of a build's own: that release's compilers, Qt tools and Qt source, which the
# build runs in; this machine keeps its own release and packages. The browser build's is Debian
# 13, the Windows build's Debian 12. Sourced by scripts/wasm.sh and scripts/windows/root.sh after
# scripts/crossqt.sh, whose lock_cache it uses, and scripts/mounts.sh.
#
#   BUILD_ROOT_SUITE        the release (bookworm, trixie), set by the sourcing script
#   BUILD_ROOT_PACKAGES     what the root holds (an array, set by the sourcing script)
#   BUILD_ROOT_HOOKS        mmdebstrap's customize hooks: what the root holds besides its
#                           packages, made as it is made (an array, set by the sourcing script)
#   make_build_root CACHE   makes the root once into CACHE/root-KEY (BUILD_ROOT), KEY a hash of
#                           this recipe; two runs on one cache wait for each other
#   in_root COMMAND...      runs COMMAND in the root as the calling user, in the current folder,
#                           with the cache, the checkout and the build folder at the same paths as
#                           here; the root itself stays as it was made

# The release's archive, main only, with its updates and security fixes and their sources.
build_root_sources() {
  local suite="$1" kind
  for kind in deb deb-src; do
    echo "$kind http://deb.debian.org/debian $suite main"
    echo "$kind http://deb.debian.org/debian $suite-updates main"
    echo "$kind http://deb.debian.org/debian-security $suite-security main"
  done
}

make_build_root() {
  local cache="$1" key sources=() release
  mapfile -t sources < <(build_root_sources "$BUILD_ROOT_SUITE")
  case "$BUILD_ROOT_SUITE" in
    bookworm) release="Debian 12" ;;
    trixie) release="Debian 13" ;;
    *) release="Debian $BUILD_ROOT_SUITE" ;;
  esac
  key="$(
    declare -f make_build_root in_root
    printf '%s\n' "$BUILD_ROOT_SUITE" "${sources[@]}" "${BUILD_ROOT_PACKAGES[@]}" \
      "${BUILD_ROOT_HOOKS[@]}"
  )"
  key="$(sha256sum <<< "$key" | cut -c1-12)"
  # shellcheck disable=SC2034 # read by the script that sources this file
  BUILD_ROOT_KEY="$key"
  BUILD_ROOT="$cache/root-$key"
  mkdir -p "$cache"
  local lock
  lock_cache lock "$cache/.root-lock" "The $release root"
  if [ -f "$BUILD_ROOT/.complete" ]; then
    echo "The $release root: $BUILD_ROOT (cached)"
    exec {lock}>&-
    return
  fi
  echo "Making the $release root $BUILD_ROOT"
  local started=$SECONDS hooks=() hook old
  for hook in "${BUILD_ROOT_HOOKS[@]}"; do hooks+=(--customize-hook="$hook"); done
  # A root of an earlier recipe serves no build any more.
  for old in "$cache"/root-*; do
    [ ! -d "$old" ] || as_root rm -rf --one-file-system "$old"
  done
  # dpkg syncs none of the files it unpacks, which halves the time: a root cut short is never
  # marked complete and is made anew.
  with_own_mounts "$cache" mmdebstrap --quiet --mode=root --variant=minbase --dpkgopt=force-unsafe-io \
    --aptopt='APT::Install-Recommends "false"' --skip=cleanup/apt/lists \
    --include="$(IFS=,; echo "${BUILD_ROOT_PACKAGES[*]}")" "${hooks[@]}" \
    "$BUILD_ROOT_SUITE" "$BUILD_ROOT" "${sources[@]}" < /dev/null > "$cache/root.log" 2>&1 ||
    { tail -n 30 "$cache/root.log"; echo "$(basename -- "$0"): the $release root could not be made" >&2; exit 1; }
  as_root touch "$BUILD_ROOT/.complete"
  exec {lock}>&-
  echo "The $release root made in $((SECONDS - started)) s"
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
