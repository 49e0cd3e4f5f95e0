#!/usr/bin/env bash
# The time of each step of a long script: `step NAME` ends the step before (printing
# "step NAME: N s wall, M s cpu") and starts NAME; at exit, passed or not, a table of every
# step's time. The processor time is the user and system time of the script's processes that
# ended within the step (a job in the background counts in the step during which it ends).
# Sourced.

STEPS=()
STEP_NAME=""
STEP_STARTED=$SECONDS
STEPS_STARTED=$SECONDS

# cpu_seconds: the user and system time, in whole seconds, of this shell and the processes it
# has waited for so far (from the kernel's account of the shell, in clock ticks).
CLOCK_TICKS="$(getconf CLK_TCK)"
cpu_seconds() {
  local stat fields
  stat="$(< "/proc/$$/stat")"
  # The fields after the command's name, which is in parentheses and may hold spaces.
  read -ra fields <<< "${stat##*) }"
  echo $(((fields[11] + fields[12] + fields[13] + fields[14] + CLOCK_TICKS / 2) / CLOCK_TICKS))
}
STEP_CPU=$(cpu_seconds)
STEPS_CPU=$STEP_CPU

step() {
  local cpu
  cpu=$(cpu_seconds)
  if [ -n "$STEP_NAME" ]; then
    STEPS+=("$STEP_NAME $((SECONDS - STEP_STARTED)) $((cpu - STEP_CPU))")
    echo "step $STEP_NAME: $((SECONDS - STEP_STARTED)) s wall, $((cpu - STEP_CPU)) s cpu"
  fi
  STEP_NAME="${1:-}"
  STEP_STARTED=$SECONDS
  STEP_CPU=$cpu
}

# At exit: the last step ends, and the table of them all.
steps_done() {
  local status=$? entry name wall cpu
  step ""
  {
    echo "Steps (time, s):          wall    cpu"
    for entry in ${STEPS[@]+"${STEPS[@]}"}; do
      read -r name wall cpu <<< "$entry"
      printf '  %-20s %6d %6d\n' "$name" "$wall" "$cpu"
    done
    printf '  %-20s %6d %6d%s\n' total "$((SECONDS - STEPS_STARTED))" "$(($(cpu_seconds) - STEPS_CPU))" \
      "$([ "$status" = 0 ] || echo " (stopped in a failing step)")"
  } >&2
}
trap steps_done EXIT
