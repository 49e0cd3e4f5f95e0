#!/usr/bin/env bash
# The lanes of test.sh's steps: a lane's steps and output come back at its join, in the step
# table as LANE/STEP; a failing lane fails the script at its join; a script that fails while a
# lane runs stops the lane with everything it started. Usage: tests/lanes.sh
set -euo pipefail
steps_script="$(cd "$(dirname "$0")/../scripts" && pwd)/steps.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "lanes.sh: $*" >&2
  exit 1
}

# run NAME SCRIPT: SCRIPT run with the steps sourced and LANE_FOLDER set; its output in
# work/NAME.out, its status echoed.
run() {
  local status=0
  LANE_FOLDER="$work/$1" bash -c "set -euo pipefail; source '$steps_script'; $2" > "$work/$1.out" 2>&1 ||
    status=$?
  echo "$status"
}

status="$(run passing '
  two() { step first; echo "the lane speaks"; step second; until [ "$(cpu_seconds)" -ge 3 ]; do :; done; }
  short() { step short; }
  step main
  lane early short
  lane side two
  echo "beside the lane"
  until [ -f "$LANE_FOLDER/side.steps" ]; do sleep 0.1; done
  sleep 0.5
  step waiting
  join_lane side
  join_lane early
  step after')"
cat "$work/passing.out"
[ "$status" = 0 ] || fail "a passing lane failed the script ($status)"
grep -qx "the lane speaks" "$work/passing.out" || fail "the lane's output is not shown at its join"
grep -qE '^  side/first +[0-9]+ +[0-9]+$' "$work/passing.out" || fail "no side/first in the step table"
# The lane's processor time (it works until it has spent 3 s, however loaded the machine) counts
# in its own step; it ends while the script's step "main" waits, and neither that step nor the
# one that joins it counts the lane's time.
grep -qE '^  side/second +[0-9]+ +[2-9]$' "$work/passing.out" ||
  fail "the lane's second step does not count the processor time it spent"
grep -qE '^  main +[0-9]+ +0$' "$work/passing.out" || fail "the step during which the lane ended counts its time"
grep -qE '^  waiting +[0-9]+ +0$' "$work/passing.out" || fail "the step that joined the lane counts its time"
# A lane started after another ended leaves the other to the script.
! grep -q "not a child" "$work/passing.out" "$work/passing/side.log" || fail "a lane waited for another"

status="$(run failing '
  broken() { step broken; false; }
  lane side broken
  join_lane side
  echo "after the join"')"
[ "$status" != 0 ] || fail "a failing lane passed the script"
! grep -q "after the join" "$work/failing.out" || fail "the script went on after a failing lane"

# The script fails while the lane runs a program of its own: the program ends with it.
status="$(run stopped '
  long() { step long; sleep 60 & echo $! > "$LANE_FOLDER/pid"; wait; }
  lane side long
  for _ in $(seq 100); do [ -s "$LANE_FOLDER/pid" ] && break; sleep 0.1; done
  false')"
[ "$status" != 0 ] || fail "a failing script passed"
pid="$(cat "$work/stopped/pid")"
! kill -0 "$pid" 2> /dev/null || { kill "$pid"; fail "the lane's program outlived the script"; }
grep -q "Stopped the lane side" "$work/stopped.out" || fail "the stopped lane is not named"
echo "Lanes: steps and output joined, a failing lane fails, a stopped script stops its lanes"
