#!/usr/bin/env bash
# Checks every shell script of the tree (the *.sh files and those whose first line starts bash or
# sh): each must parse (bash -n) and pass shellcheck at warning level; names those that do not.
# Usage: scripts/shellcheck.sh   (test.sh runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

command -v shellcheck > /dev/null ||
  { echo "shellcheck.sh: shellcheck is not installed (Debian's package shellcheck)" >&2; exit 1; }

scripts=()
while IFS= read -r -d '' file; do
  case "$file" in
    *.sh) scripts+=("${file#./}") ;;
    *) head -n 1 "$file" 2> /dev/null | grep -qE '^#!.*[/ ](ba)?sh( |$)' && scripts+=("${file#./}") ;;
  esac
done < <(find . \( -path './build*' -o -path ./.git -o -path ./.cache -o -path ./dist \
  -o -name node_modules \) -prune -o -type f -print0 | sort -z)

failed=()
for file in "${scripts[@]}"; do
  if ! bash -n "$file" 2> /dev/null || ! shellcheck -S warning "$file" > /dev/null 2>&1; then
    failed+=("$file")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Scripts that do not parse or do not pass shellcheck -S warning (run it on them to see why):" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "All ${#scripts[@]} shell scripts parse and pass shellcheck at warning level."
