#!/usr/bin/env bash
# Installs the distribution's packages that a script needs and the machine lacks; sourced by
# the set-up scripts.

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# with_apt_lock COMMAND...: runs COMMAND holding this project's own lock on apt, so that its
# scripts that run side by side (test.sh's lanes) update and install one after the other: apt's
# lock on its lists turns a second apt-get away at once instead of waiting.
# The lock is the first script's: those it starts keep it whatever HOME they are given (the
# rebuild check's releases run under homes of their own).
[ -n "${CALC_APT_LOCK:-}" ] || [ -z "${HOME:-}" ] ||
  export CALC_APT_LOCK="${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-apt.lock"
with_apt_lock() {
  local lock="${CALC_APT_LOCK:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-apt.lock}" descriptor status=0
  mkdir -p "$(dirname "$lock")"
  exec {descriptor}>> "$lock"
  flock "$descriptor"
  "$@" || status=$?
  exec {descriptor}>&-
  return "$status"
}

# update_lists: one apt-get update per run of a script, before the first install or query.
update_lists() {
  if [ -z "${PACKAGE_LISTS_UPDATED:-}" ]; then
    with_apt_lock as_root apt-get -o DPkg::Lock::Timeout=900 update -q
    PACKAGE_LISTS_UPDATED=1
  fi
}

# default_version PACKAGE VARIABLE: sets VARIABLE to the version number N of the package
# PACKAGE-N that the distribution's unversioned PACKAGE depends on, 14 for clang on Debian 12 and
# 19 on Debian 13, so that a tool's versioned packages are those this system ships. Reads the
# package lists, made first on a machine that has none yet.
default_version() {
  local package="$1" policy found
  policy="$(apt-cache policy "$package" 2>/dev/null)" || true
  grep -q '^  Candidate: [^(]' <<< "$policy" || update_lists
  found="$(apt-cache show --no-all-versions "$package" 2>/dev/null |
    sed -n "s/^Depends:.*\\b$package-\\([0-9][0-9]*\\)\\b.*/\\1/p;T;q")" || true
  if [ -z "$found" ]; then
    echo "No versioned $package-N among the dependencies of this system's package $package." >&2
    return 1
  fi
  printf -v "$2" '%s' "$found"
}

# install_missing [--with-recommends] PACKAGE...: apt-get install of those not installed yet,
# with one update first. Without the packages they recommend, unless asked for: a script names
# every package it uses.
install_missing() {
  local recommends=--no-install-recommends
  if [ "${1:-}" = --with-recommends ]; then
    recommends=--install-recommends
    shift
  fi
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    update_lists
    with_apt_lock as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
      install -y -q "$recommends" "${missing[@]}"
  fi
}
