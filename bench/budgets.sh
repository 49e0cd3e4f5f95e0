#!/usr/bin/env bash
# The benchmarks that hold a budget: each prints its figures and exits non-zero when it is over
# its budget. Runs every one listed below and fails when any of them did.
# Usage: bench/budgets.sh BUILD [ROUNDS]   (BUILD a built tree; each figure the median of ROUNDS
# runs, 3 by default; bench/run.sh runs it last, test.sh with one round)
set -euo pipefail

BENCH="$(cd "$1" && pwd)/bench"
ROUNDS="${2:-3}"
export QT_QPA_PLATFORM=offscreen

# The field's menu opened, one of its lists of standard pairs or of two-part combinations opened
# from it (the search included), both closed: each list within 5 ms, the time a user sees as at
# once.
menu_lists() {
  echo "Lists of a field's menu (Qt Test benchmark, offscreen), milliseconds each, within 5:"
  "$BENCH/eventbench" -csv -median "$ROUNDS" menuList 2> /dev/null | awk -F, -v budget=5 '
    /^"menuList"/ {
      gsub(/"/, "")
      lists++
      over = $4 > budget
      slow += over
      printf "  %-24s %8.2f%s\n", $2, $4, over ? "   over the budget" : ""
    }
    END {
      if (!lists) { print "  no list was measured"; exit 1 }
      exit slow > 0
    }'
}

# Every menu of every field built for the slowest texts a field can hold, each within a frame:
# the heading, the rows over 5 ms and the worst.
menus() {
  "$BENCH/menubench" | awk 'NR == 1 || /over a frame/ || /^worst:/ || $NF + 0 > 5'
}

failed=()
# budget COMMAND...: runs one benchmark of the list; its name is kept when it fails.
budget() {
  "$@" || failed+=("$(basename -- "$1")")
}

budget menu_lists
budget menus

if [ ${#failed[@]} -gt 0 ]; then
  echo "Over the budget, or failed: ${failed[*]}" >&2
  exit 1
fi
echo "Every benchmark within its budget."
