#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as the repository's .clang-format says, and
# names those that are not. Usage: scripts/formatcheck.sh   (test.sh runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

# One version of the formatter for everyone: another lays some lines out otherwise.
FORMAT=clang-format-14

mapfile -t files < <(find . \( -path './build*' -o -path ./.git -o -path ./.cache -o -path ./dist \
  -o -name node_modules \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
unformatted=()
for file in "${files[@]}"; do
  "$FORMAT" --dry-run --Werror "$file" > /dev/null 2>&1 || unformatted+=("${file#./}")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not laid out as .clang-format says (format them with $FORMAT -i):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "All ${#files[@]} C++ files laid out as .clang-format says."
