#!/usr/bin/env bash
# Builds every package of a release from the committed tree into dist/: the Debian package, the
# Windows zip and installer, the source archive, the build information (what built them: the
# commit, SOURCE_DATE_EPOCH, the versions of the tools) and their SHA-256 sums. Two runs of the
# same commit write the same bytes, wherever, whenever and by whomever they run.
#
# Usage: scripts/release.sh [--allow-dirty]
#   --allow-dirty               build the uncommitted changes of tracked files too (a trial, not
#                               a release: its bytes depend on the moment)
#   CALC_SIGN_PFX and           a PKCS#12 code-signing certificate and the file holding its
#   CALC_SIGN_PASSWORD_FILE     password: the Windows program, its uninstaller and the installer
#                               are Authenticode-signed
#   CALC_SIGN_TIMESTAMP_URL     an RFC 3161 time-stamp server for those signatures (optional)
#   CALC_GPG_KEY                a key of the caller's keyring: SHA256SUMS.asc beside the sums
#   CALC_RELEASE_AGAIN=1        the build folders of an earlier release of the same commit in
#                               this checkout are kept: only what differs (a signature) is made
#                               again, the rest taken as built (a trial, not a release of record)
#   CALC_RELEASE_BUILDS=CHECKOUT  the Windows packages and the site are taken from CHECKOUT's
#                               build-windows/ and build-wasm/, which scripts/windows.sh and
#                               scripts/wasm.sh built from a clean checkout of this commit (the
#                               suite's builds: the same bytes as built here); signed, the
#                               Windows packages are made again there from its build, in
#                               build-release/windows/. An earlier release's, again, by default.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DIST="$ROOT/dist"
WORK="$ROOT/build-release"
JOBS="${JOBS:-$(nproc)}"

allow_dirty=0
case "${1:-}" in
  --allow-dirty) allow_dirty=1 ;;
  "") ;;
  *) echo "usage: scripts/release.sh [--allow-dirty]" >&2; exit 2 ;;
esac

# Nothing of the caller's session reaches the packages.
export LC_ALL=C.UTF-8 TZ=UTC
unset LANG LANGUAGE
# Every file compiled here, by no cache that another build filled (were ccache on the path).
export CCACHE_DISABLE=1
umask 022

source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/version.sh"
source "$ROOT/scripts/releaseof.sh"
# cpack's search for the libraries the package needs runs `file`.
install_missing git gzip g++ cmake ninja-build qt6-base-dev dpkg-dev lintian file
[ -z "${CALC_SIGN_PFX:-}" ] || install_missing osslsigncode
[ -z "${CALC_GPG_KEY:-}" ] || install_missing gnupg

# The commit, or with --allow-dirty a commit of the working tree made aside (git stash create
# touches neither the tree nor the stash list).
tree=HEAD
if [ -n "$(git -C "$ROOT" status --porcelain)" ]; then
  if [ "$allow_dirty" = 0 ]; then
    git -C "$ROOT" status --short >&2
    echo "release.sh: the tree has uncommitted changes; commit them, or give --allow-dirty" >&2
    exit 1
  fi
  tree="$(git -C "$ROOT" stash create)"
  [ -n "$tree" ] || tree=HEAD
  echo "release.sh: building uncommitted changes (untracked files left out): a trial, not a release"
fi
# Every time stamp in the packages is the time of the commit.
SOURCE_DATE_EPOCH="$(git -C "$ROOT" log -1 --format=%ct HEAD)"
export SOURCE_DATE_EPOCH

VERSION="$(git -C "$ROOT" show "$tree:CMakeLists.txt" | project_version -)"
NAME="ostek-calculator-$VERSION"
SRC="$WORK/$NAME"
started=$SECONDS

# Again: the earlier release's source, built from the same archive (the same bytes, every time
# the commit's), keeps its builds; the extraction below leaves them up to date.
again_of="$WORK/release-of"
builds_from="${CALC_RELEASE_BUILDS:-}"
if [ "${CALC_RELEASE_AGAIN:-}" = 1 ] && [ "$tree" = HEAD ] &&
  [ "$(cat "$again_of" 2>/dev/null)" = "$(git -C "$ROOT" rev-parse HEAD)" ]; then
  rm -rf "$DIST"
  echo "release.sh: the builds of the earlier release of this commit kept, in $WORK"
  [ -n "$builds_from" ] || builds_from="$(cat "$WORK/builds-from" 2> /dev/null || true)"
else
  rm -rf "$DIST" "$WORK"
fi
mkdir -p "$DIST" "$WORK"
if [ -n "$builds_from" ]; then
  builds_from="$(cd "$builds_from" && pwd)"
  [ "$tree" = HEAD ] || { echo "release.sh: a trial of uncommitted changes builds its own packages" >&2; exit 1; }
  for folder in build-windows build-wasm; do
    [ "$(release_of "$builds_from/$folder")" = "$(git -C "$ROOT" rev-parse HEAD)" ] || {
      echo "release.sh: $builds_from/$folder holds no build of this commit as a release builds it" >&2
      exit 1
    }
  done
  # Signed, the packages are made again from the checkout's build: its tree must still be the
  # commit's.
  [ -z "${CALC_SIGN_PFX:-}" ] || [ "$(clean_commit "$builds_from")" = "$(git -C "$ROOT" rev-parse HEAD)" ] || {
    echo "release.sh: $builds_from is no longer a clean checkout of this commit" >&2
    exit 1
  }
  echo "$builds_from" > "$WORK/builds-from"
  echo "release.sh: the Windows packages and the site of $builds_from, built from this commit"
fi

# The source as git holds it (file modes from git, owner root, every time the commit's); the
# packages are built from exactly this archive.
source_archive "$ROOT" "$tree" "$NAME" > "$DIST/$NAME.tar.gz"
tar -xzf "$DIST/$NAME.tar.gz" -C "$WORK"

# Debian's flags with all its hardening; the folders of the source and of the build are left out of the
# binaries (quoted for the shell that runs each compile: they may hold spaces).
build_deb() {
  local build="$WORK/linux"
  local maps="-ffile-prefix-map='$SRC'=. -ffile-prefix-map='$build'=build"
  (cd "$SRC" && export DEB_BUILD_MAINT_OPTIONS=hardening=+all &&
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) $maps" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S "$SRC" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_SKIP_RPATH=ON > "$WORK/linux-configure.log")
  cmake --build "$build" --parallel "$JOBS" > "$WORK/linux-build.log" ||
    { tail -40 "$WORK/linux-build.log"; exit 1; }
  (cd "$build" && cpack -G DEB -B "$build/package" > "$WORK/cpack.log" 2>&1) ||
    { cat "$WORK/cpack.log"; exit 1; }
  local deb="$build/package/ostek-calculator_${VERSION}_amd64.deb"
  [ -f "$deb" ] || { echo "release.sh: cpack wrote no $(basename "$deb")" >&2; exit 1; }
  cp "$deb" "$DIST/"
}

# Debian's own check of the package: a release has no error or warning.
check_deb() {
  echo "lintian:"
  lintian --info --display-info --fail-on error,warning "$DIST"/*.deb || {
    echo "release.sh: lintian finds fault with the package" >&2
    exit 1
  }
}

# The Windows packages, by the same script as every Windows build, from the extracted source;
# or those a checkout built of this commit, there made again when they are signed.
WINDOWS_PACKAGES="$SRC/build-windows"
[ -z "$builds_from" ] || WINDOWS_PACKAGES="$builds_from/build-windows"
[ -z "$builds_from" ] || [ -z "${CALC_SIGN_PFX:-}" ] || WINDOWS_PACKAGES="$WORK/windows"
build_windows() {
  if [ -z "$builds_from" ]; then
    JOBS="$JOBS" BUILD_TESTING=OFF "$SRC/scripts/windows.sh" > "$WORK/windows.log" 2>&1 ||
      { tail -40 "$WORK/windows.log"; exit 1; }
  elif [ -n "${CALC_SIGN_PFX:-}" ]; then
    JOBS="$JOBS" CALC_WINDOWS_PACKAGES="$WINDOWS_PACKAGES" "$builds_from/scripts/windows.sh" \
      > "$WORK/windows.log" 2>&1 || { tail -40 "$WORK/windows.log"; exit 1; }
  fi
  cp "$WINDOWS_PACKAGES/$NAME-win64.zip" "$WINDOWS_PACKAGES/$NAME-win64-setup.exe" "$DIST/"
}

# The browser's site, by the same script as every browser build, from the extracted source,
# with this release's source archive in its licences: one archive of it, sorted, owner root,
# every time the commit's.
# Or the site a checkout built of this commit, whose licences hold the same archive.
SITE_BUILD="$SRC/build-wasm"
[ -z "$builds_from" ] || SITE_BUILD="$builds_from/build-wasm"
build_site() {
  if [ -z "$builds_from" ]; then
    JOBS="$JOBS" BUILD_TESTING=OFF CALC_SOURCE_ARCHIVE="$DIST/$NAME.tar.gz" "$SRC/scripts/wasm.sh" \
      > "$WORK/wasm.log" 2>&1 || { tail -40 "$WORK/wasm.log"; exit 1; }
  elif ! cmp -s "$SITE_BUILD/site/licenses/$NAME-source.tar.gz" "$DIST/$NAME.tar.gz"; then
    echo "release.sh: the site of $builds_from holds another source archive" >&2
    exit 1
  fi
  tar --sort=name --owner=0 --group=0 --numeric-owner --mode='a+rX,go-w' --mtime="@$SOURCE_DATE_EPOCH" \
    --transform="s|^site|$NAME-web|" -C "$SITE_BUILD" -cf - site | gzip -n -9 > "$DIST/$NAME-web.tar.gz"
}

# What built the release, for a rebuild elsewhere to match: the commit and its time, the system,
# and the tools with their Debian packages. The same on every machine that has the same.
build_information() {
  local commit
  commit="$(git -C "$ROOT" rev-parse HEAD)"
  [ "$tree" = HEAD ] || commit="$commit, with uncommitted changes (a trial)"
  first_line() { "$@" 2>&1 | head -n 1; }
  package_versions() {
    dpkg-query -W -f='  ${binary:Package} (= ${Version})\n' "$@" 2>/dev/null | sed 's/:amd64 / /'
  }
  cat << INFO
Release: $NAME
Commit: $commit
Source-Date-Epoch: $SOURCE_DATE_EPOCH
System: $(. /etc/os-release && echo "$PRETTY_NAME"), $(dpkg --print-architecture)
Compiler: $(first_line g++ --version)
Binutils: $(first_line ld --version)
Qt: $(dpkg-query -W -f='${Version}' qt6-base-dev) (Debian's, for Linux)
CMake: $(first_line cmake --version)
Ninja: $(first_line ninja --version)
$(cat "$WINDOWS_PACKAGES/buildinfo")
$(cat "$SITE_BUILD/buildinfo")
Packages:
$(package_versions g++ "g++-$(g++ -dumpversion)" binutils cmake ninja-build qt6-base-dev qt6-base-dev-tools \
  qt6-translations-l10n libc6-dev dpkg-dev)
INFO
}

# The Linux package beside the Windows packages and the site (one root after the other): the
# spans where one part runs a single process (a link, lintian, the installer's compression, the
# site's optimiser) leave cores to the other. Nothing passes between them.
(build_deb
  check_deb) > "$WORK/linux.log" 2>&1 &
linux_part=$!
(build_windows
  build_site) &
cross_part=$!
failed=0
wait "$cross_part" || failed=1
wait "$linux_part" || failed=1
cat "$WORK/linux.log"
[ "$failed" = 0 ] || exit 1
build_information > "$DIST/$NAME.buildinfo"

(cd "$DIST" && sha256sum -- *.buildinfo *.deb *.exe *.tar.gz *.zip > SHA256SUMS)
[ "$tree" != HEAD ] || git -C "$ROOT" rev-parse HEAD > "$again_of"
if [ -n "${CALC_GPG_KEY:-}" ]; then
  gpg --batch --yes --local-user "$CALC_GPG_KEY" --armor --detach-sign \
    --output "$DIST/SHA256SUMS.asc" "$DIST/SHA256SUMS"
fi

echo "Release $VERSION of $(git -C "$ROOT" rev-parse --short HEAD) in $((SECONDS - started)) s:"
ls -l "$DIST"
cat "$DIST/SHA256SUMS"
