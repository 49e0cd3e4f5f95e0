#!/usr/bin/env bash
# The program's version for the scripts, from its one place: project() in the top CMakeLists.txt.
# Sourced; every script that names the version reads it here.

# project_version [FILE]: the version in the project() line of FILE (the CMakeLists.txt of this
# checkout by default; "-" reads standard input, as for a committed tree's `git show`). Fails,
# saying so, where there is none.
project_version() {
  local file="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/CMakeLists.txt}" version
  version="$(sed -n 's/^project(OstekCalculator VERSION \([0-9.]*\).*/\1/p' -- "$file")"
  if [ -z "$version" ]; then
    echo "no version in the project() line of ${file/#-/standard input}" >&2
    return 1
  fi
  printf '%s\n' "$version"
}

# built_version BUILD_DIR: the version a CMake build folder was configured with.
built_version() {
  local version
  version="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' -- "$1/CMakeCache.txt" 2>/dev/null)"
  if [ -z "$version" ]; then
    echo "no version in $1/CMakeCache.txt: not a configured build" >&2
    return 1
  fi
  printf '%s\n' "$version"
}

# window_title VERSION: the title of the program's window at that version.
window_title() {
  printf '计算器 V%s    Ostek\n' "$1"
}
