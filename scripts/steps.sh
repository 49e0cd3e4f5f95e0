#!/usr/bin/env bash
# The wall time of each step of a long script: `step NAME` ends the step before (printing
# "step NAME: N s") and starts NAME; at exit, passed or not, a table of every step's time.
# Sourced.

STEPS=()
STEP_NAME=""
STEP_STARTED=$SECONDS
STEPS_STARTED=$SECONDS

step() {
  if [ -n "$STEP_NAME" ]; then
    STEPS+=("$STEP_NAME $((SECONDS - STEP_STARTED))")
    echo "step $STEP_NAME: $((SECONDS - STEP_STARTED)) s"
  fi
  STEP_NAME="${1:-}"
  STEP_STARTED=$SECONDS
}

# At exit: the last step ends, and the table of them all.
steps_done() {
  local status=$? entry name seconds
  step ""
  {
    echo "Steps (wall time, s):"
    for entry in ${STEPS[@]+"${STEPS[@]}"}; do
      name="${entry% *}" seconds="${entry##* }"
      printf '  %-20s %6d\n' "$name" "$seconds"
    done
    printf '  %-20s %6d%s\n' total "$((SECONDS - STEPS_STARTED))" \
      "$([ "$status" = 0 ] || echo " (stopped in a failing step)")"
  } >&2
}
trap steps_done EXIT
