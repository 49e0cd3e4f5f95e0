#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as the repository's .clang-format says, and
# names those that are not. Usage: scripts/formatcheck.sh [--fix]   (test.sh runs it; --fix
# formats the files that are not in place)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

# One version of the formatter on every system, for another lays some lines out otherwise:
# clang-format 19.1.7 built for WebAssembly, from npm at the version and checksum of
# scripts/formatter/package-lock.json, run by the distribution's node. It is Debian 13's own
# clang-format-19, and Debian 12 (which ships 14 to 16) runs it alike. Installed once per lock
# file into a cache, outside the checkout.
install_missing nodejs
command -v npm > /dev/null || install_missing npm
cache="${CALC_FORMAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ostek-calculator-format}"
key="$(sha256sum scripts/formatter/package-lock.json | cut -c1-16)"
formatter="$cache/$key"
FORMAT="$formatter/node_modules/.bin/clang-format"
if [ ! -x "$FORMAT" ]; then
  mkdir -p "$cache"
  staging="$(mktemp -d "$cache/.install.XXXXXX")"
  trap 'rm -rf "$staging"' EXIT
  cp scripts/formatter/package.json scripts/formatter/package-lock.json "$staging/"
  (cd "$staging" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  # A finished folder appears whole; a run beside this one may have put it there first.
  mv -T "$staging" "$formatter" 2>/dev/null || [ -x "$FORMAT" ]
fi

mapfile -t files < <(find . \( -path './build*' -o -path ./.git -o -path ./.cache -o -path ./dist \
  -o -name node_modules \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if [ "${1:-}" = --fix ]; then
  "$FORMAT" -i "${files[@]}"
fi
# One run for all files: its findings name each file that is not laid out so.
status=0
findings="$("$FORMAT" --dry-run --Werror "${files[@]}" 2>&1)" || status=$?
mapfile -t unformatted < <(sed -n 's|^\./\(.*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*|\1|p' \
  <<< "$findings" | sort -u)
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  printf '%s\n' "$findings" >&2
  echo "The formatter failed (exit status $status)." >&2
  exit 1
fi
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not laid out as .clang-format says (scripts/formatcheck.sh --fix formats them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files laid out as .clang-format says ($("$FORMAT" --version | cut -d' ' -f1-3))."
