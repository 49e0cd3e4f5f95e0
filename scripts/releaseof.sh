#!/usr/bin/env bash
# What makes a build of a commit the one its release holds, for the scripts that build the
# Windows packages and the browser's site (the suite's builds are then the released ones) and
# for scripts/release.sh, which takes them. Sourced.
#
#   clean_commit ROOT           the commit the checkout ROOT is at, where no tracked file
#                               differs from it (untracked files, which no release holds, aside);
#                               nothing where one does or ROOT is no checkout of its own
#   commit_time ROOT            that commit's time, a release's SOURCE_DATE_EPOCH
#   source_archive ROOT TREE NAME   TREE's source as a release archives it, every file under
#                               NAME/ (a gzip'd tar, the same bytes every time), to standard output
#   resources_at_epoch BUILD    what rcc compiled in the CMake build folder BUILD made again
#                               where it was built at another SOURCE_DATE_EPOCH
#   mark_release_of FOLDER COMMIT   FOLDER holds what a release of COMMIT builds; with COMMIT
#                               empty, it does not (the build was of uncommitted changes, or
#                               made otherwise than a release makes it)
#   release_of FOLDER           the commit FOLDER's build is a release's of, or nothing

clean_commit() {
  local root top
  root="$(cd "$1" && pwd -P)"
  top="$(git -C "$root" rev-parse --show-toplevel 2> /dev/null)" || return 0
  [ "$top" = "$root" ] || return 0
  [ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ] || return 0
  git -C "$root" rev-parse HEAD
}

commit_time() {
  git -C "$1" log -1 --format=%ct HEAD
}

source_archive() {
  git -C "$1" archive --format=tar --prefix="$3/" "$2" | gzip -n -9
}

# rcc writes SOURCE_DATE_EPOCH into every resource it compiles, which ninja does not see: a
# folder built at one commit's time and then at the next's would keep the first in the files
# that did not change. (Qt 6.4 writes them in .rcc/, 6.8 in .qt/rcc/.)
resources_at_epoch() {
  local build="$1" stamp="$1/source-date-epoch"
  [ "$(cat "$stamp" 2> /dev/null)" != "$SOURCE_DATE_EPOCH" ] || return 0
  [ ! -d "$build" ] || find "$build" -name 'qrc_*.cpp' ! -name 'qrc_*_init.cpp' -delete
  mkdir -p "$build"
  echo "$SOURCE_DATE_EPOCH" > "$stamp"
}

mark_release_of() {
  rm -f "$1/release-of"
  [ -z "$2" ] || echo "$2" > "$1/release-of"
}

release_of() {
  cat "$1/release-of" 2> /dev/null || true
}
