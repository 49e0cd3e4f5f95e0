#!/usr/bin/env bash
# The compiler cache of the suite's own builds (ccache), in a cache folder of its own with a
# bounded size; sourced by the scripts that build them. A release never takes it: its two builds
# compile everything themselves. The compiles name their folders relative to the tree, and the
# debug information the tree as ".", so that a clone in another folder or a copy of the tree
# built the same way reuses what an earlier build compiled.

export CCACHE_DIR="${CALC_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-1G}"

# cached_build_options SOURCE_DIR: sets CACHED_BUILD_OPTIONS to the CMake options of a build of
# that tree through the cache, and the cache's base (what it takes paths relative to) to it.
# Optimised, with the debug information a stack trace needs (files, lines, inlined calls: a
# sanitizer's report names them), which compiles a fifth faster than all of it.
cached_build_options() {
  export CCACHE_BASEDIR="$1"
  # shellcheck disable=SC2034 # read by the script that sources this file
  CACHED_BUILD_OPTIONS=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$1=."
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
}
