#!/usr/bin/env bash
# Checks that a release rebuilds to the same bytes: scripts/release.sh runs twice, from two
# clones of one commit in different folders, side by side, under a different umask,
# locale, time zone, number of build jobs, home folder and user name, and every file of the two
# dist/ folders must be the same; where one differs, diffoscope shows how (without the
# comparators it recommends: the files are normally the same). The two runs share the Windows
# Qt cache and the browser's, and no compiler cache.
# Where this checkout is a clean one of the commit and its own Windows and browser builds
# (scripts/windows.sh and scripts/wasm.sh, as test.sh runs them before) are of it, the first
# release takes its Windows packages and site from them, the very packages the suite tested,
# and builds only the rest (the Debian package, the source archive, the build information, the
# sums); the second builds every file of the program itself. Otherwise (uncommitted changes,
# builds of another commit or of none) both build everything; which, it says.
# The second release needs nothing of the checkout's builds: test.sh makes it early, beside its
# other steps (--second), and checks the first against it at the end (--with-second).
# Usage: scripts/reprocheck.sh [--second | --with-second] [COMMIT]   (HEAD if none; the clones
#        stay in build-repro/)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="$ROOT/build-repro"
MODE=both
case "${1:-}" in --second | --with-second) MODE="${1#--}"; shift ;; esac
COMMIT="$(git -C "$ROOT" rev-parse --verify "${1:-HEAD}^{commit}")"
source "$ROOT/scripts/packages.sh"
source "$ROOT/scripts/releaseof.sh"
install_missing git diffoscope-minimal locales
locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' || as_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8

FIRST="$WORK/first/calculator"
SECOND="$WORK/second/elsewhere/ostek-calculator rebuilt"
# The commit the second release was made of, once it is whole.
SECOND_MADE="$WORK/second/made-of"
if [ "$MODE" = with-second ]; then
  [ "$(cat "$SECOND_MADE" 2> /dev/null)" = "$COMMIT" ] ||
    { echo "reprocheck.sh: build-repro/second holds no release of $COMMIT (--second makes it)" >&2; exit 1; }
  rm -rf "$WORK/first"
elif [ "$MODE" = second ]; then
  rm -rf "$WORK/second"
else
  rm -rf "$WORK"
fi
# Both builds take the Windows and the browser's Qt from the caller's caches, whatever their home
# folder.
export CALC_WINDOWS_CACHE="${CALC_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-windows}"
export CALC_WASM_CACHE="${CALC_WASM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-wasm}"
unset XDG_CACHE_HOME

# release UMASK LOCALE TIME_ZONE JOBS HOME USER FOLDER [BUILDS]: a fresh clone of the commit,
# released; with BUILDS, with the Windows packages and the site of that checkout.
release() {
  local mask="$1" locale="$2" zone="$3" jobs="$4" home="$5" user="$6" folder="$7" builds="${8:-}"
  mkdir -p "$home"
  (umask "$mask"
    git clone -q --no-local "$ROOT" "$folder"
    git -C "$folder" checkout -q --detach "$COMMIT"
    cd "$folder"
    LANG="$locale" LC_ALL="$locale" TZ="$zone" JOBS="$jobs" HOME="$home" USER="$user" LOGNAME="$user" \
      CALC_RELEASE_BUILDS="$builds" scripts/release.sh > "$folder.log" 2>&1) ||
    { tail -40 "$folder.log"; echo "reprocheck.sh: the release in $folder failed" >&2; exit 1; }
  echo "Released in $folder (umask $mask, $locale, $zone, $jobs jobs, HOME $home, user $user):" \
    "$(grep "^Release " "$folder.log")"
}

short="$(git -C "$ROOT" rev-parse --short "$COMMIT")"
builds="" why=""
if [ "$MODE" = second ]; then
  echo "The second release of $short, built apart"
elif [ "$(clean_commit "$ROOT")" != "$COMMIT" ]; then
  why="this checkout has uncommitted changes or is not at $short"
elif [ "$(release_of "$ROOT/build-windows")" != "$COMMIT" ]; then
  why="build-windows/ holds no Windows build of $short made as a release makes it"
elif [ "$(release_of "$ROOT/build-wasm")" != "$COMMIT" ]; then
  why="build-wasm/ holds no browser build of $short made as a release makes it"
else
  builds="$ROOT"
fi
if [ "$MODE" = second ]; then
  :
elif [ -n "$builds" ]; then
  echo "The first release of $short with the Windows packages and the site this checkout built" \
    "and tested; the second built apart"
else
  echo "Two releases of $short built apart: $why"
fi

# Both at once: each one's spans of a single process (a link, lintian, the installer's
# compression) leave cores to the other, and nothing passes between them. Each runs in a process
# group of its own (job control), so that where one fails, or this script ends first, the other
# stops with everything it started.
RELEASES=()
stop_releases() {
  local release
  for release in ${RELEASES[@]+"${RELEASES[@]}"}; do
    kill -TERM -- "-$release" 2> /dev/null || true
  done
  for release in ${RELEASES[@]+"${RELEASES[@]}"}; do
    wait "$release" 2> /dev/null || true
  done
}
trap stop_releases EXIT
started=$SECONDS
set -m
if [ "$MODE" != second ]; then
  release 022 C.UTF-8 UTC "$(nproc)" "$HOME" "${USER:-$(id -un)}" "$FIRST" "$builds" &
  RELEASES+=($!)
fi
# The second with another number of build jobs, which runs its steps in another order: half as
# many where there are cores to spare, else one more than there are cores (both in parallel).
cores="$(nproc)"
second_jobs=$((cores >= 4 ? cores / 2 : cores + 1))
if [ "$MODE" != with-second ]; then
  release 077 zh_CN.UTF-8 Asia/Shanghai "$second_jobs" "$WORK/second/home" builder "$SECOND" &
  RELEASES+=($!)
fi
set +m
running=("${RELEASES[@]}")
while [ ${#running[@]} -gt 0 ]; do
  wait -n -p ended "${running[@]}" || exit 1
  for i in "${!running[@]}"; do
    [ "${running[i]}" != "$ended" ] || unset 'running[i]'
  done
done
RELEASES=()
if [ "$MODE" = second ]; then
  echo "$COMMIT" > "$SECOND_MADE"
  exit 0
fi

files() { (cd "$1/dist" && find . -type f | LC_ALL=C sort); }
if [ "$(files "$FIRST")" != "$(files "$SECOND")" ]; then
  diff <(files "$FIRST") <(files "$SECOND") >&2 || true
  echo "reprocheck.sh: the two releases hold different files" >&2
  exit 1
fi
different=0
while read -r file; do
  if ! cmp -s "$FIRST/dist/$file" "$SECOND/dist/$file"; then
    echo "reprocheck.sh: $file differs:" >&2
    diffoscope --text - --max-text-report-size 500000 "$FIRST/dist/$file" "$SECOND/dist/$file" >&2 || true
    different=1
  fi
done < <(files "$FIRST")
[ "$different" = 0 ] || exit 1
echo "Reproducible: both releases of $(git -C "$ROOT" rev-parse --short "$COMMIT") are byte for byte the same" \
  "($((SECONDS - started)) s):"
cat "$FIRST/dist/SHA256SUMS"
