#!/usr/bin/env bash
# The time of each step of a long script, and lanes of steps that run beside it: `step NAME`
# ends the step before (printing "step NAME: N s wall, M s cpu") and starts NAME; at exit,
# passed or not, a table of every step's time. The processor time is the user and system time of
# the script's processes that ended within the step. Sourced.
#
#   lane NAME COMMAND...   runs COMMAND (a shell function, with steps of its own) beside the
#                          script, in a process group of its own, its output in
#                          $LANE_FOLDER/NAME.log
#   join_lane NAME         waits for the lane and shows its output; where it failed, the script
#                          fails. Its steps join the table as NAME/STEP, and their processor
#                          time counts there, not in the step during which the lane ended.
# A lane still running when the script ends, as when a step fails, is stopped with all it started.

source "$(dirname "${BASH_SOURCE[0]}")/progress.sh"

STEPS=()
STEP_NAME=""
STEP_STARTED=$SECONDS
STEPS_STARTED=$SECONDS
LANES=()

# cpu_seconds: the user and system time, in whole seconds, of this shell (or lane) and the
# processes it has waited for so far (from the kernel's account of it, in clock ticks).
# (Read in a command substitution, a subshell: so the shell's pid is kept, a lane's its own.)
CLOCK_TICKS="$(getconf CLK_TCK)"
STEPS_PID=$$
cpu_seconds() {
  local stat fields
  stat="$(< "/proc/$STEPS_PID/stat")"
  # The fields after the command's name, which is in parentheses and may hold spaces.
  read -ra fields <<< "${stat##*) }"
  echo $(((fields[11] + fields[12] + fields[13] + fields[14] + CLOCK_TICKS / 2) / CLOCK_TICKS))
}
STEP_CPU=$(cpu_seconds)
STEPS_CPU=$STEP_CPU

step() {
  local cpu spent
  reap_lanes
  cpu=$(cpu_seconds)
  if [ -n "$STEP_NAME" ]; then
    # A lane's time left out may come out a second more than it added: each of its steps is
    # rounded on its own.
    spent=$((cpu - STEP_CPU))
    [ "$spent" -ge 0 ] || spent=0
    STEPS+=("$STEP_NAME $((SECONDS - STEP_STARTED)) $spent")
    echo "step $STEP_NAME: $((SECONDS - STEP_STARTED)) s wall, $spent s cpu"
  fi
  STEP_NAME="${1:-}"
  STEP_STARTED=$SECONDS
  STEP_CPU=$cpu
}

lane() {
  local name="$1"
  shift
  mkdir -p "$LANE_FOLDER"
  rm -f "$LANE_FOLDER/$name.steps"
  # Job control gives the lane a process group of its own, whose id is its pid; inside the lane
  # it is off again, so that all the lane starts stays in that group.
  set -m
  (
    set +m
    # The lanes started before this one are the script's, not this lane's to wait for.
    STEPS_PID=$BASHPID STEPS=() LANES=() STEP_NAME="" STEP_STARTED=$SECONDS
    STEP_CPU=$(cpu_seconds)
    trap 'status=$?; step ""; printf "%s\n" ${STEPS[@]+"${STEPS[@]}"} > "$LANE_FOLDER/'"$name"'.steps"; exit $status' EXIT
    trap 'exit 143' TERM
    "$@"
  ) < /dev/null > "$LANE_FOLDER/$name.log" 2>&1 &
  LANES+=("$name $!")
  set +m
  echo "$name: runs beside the steps below, its output in $LANE_FOLDER/$name.log"
}

# reap_lanes: each lane that has ended (its steps written) is waited for, and its processor time,
# which the shell counts from then on, left out of the step that is running.
declare -A LANE_STATUS=()
reap_lanes() {
  local entry name pid status step_name wall cpu
  for entry in ${LANES[@]+"${LANES[@]}"}; do
    name="${entry% *}" pid="${entry#* }"
    [ -z "${LANE_STATUS[$name]:-}" ] && [ -f "$LANE_FOLDER/$name.steps" ] || continue
    status=0
    wait "$pid" || status=$?
    LANE_STATUS[$name]=$status
    while read -r step_name wall cpu; do
      STEP_CPU=$((STEP_CPU + cpu))
    done < "$LANE_FOLDER/$name.steps"
  done
}

join_lane() {
  local name="$1" entry pid="" status step_name wall cpu
  for entry in ${LANES[@]+"${LANES[@]}"}; do
    [ "${entry% *}" != "$name" ] || pid="${entry#* }"
  done
  [ -n "$pid" ] || { echo "join_lane: no lane $name" >&2; return 1; }
  if [ -z "${LANE_STATUS[$name]:-}" ]; then
    status=0
    wait "$pid" || status=$?
    # A lane stopped before it wrote its steps.
    [ -f "$LANE_FOLDER/$name.steps" ] || { LANE_STATUS[$name]=$status; touch "$LANE_FOLDER/$name.steps"; }
    reap_lanes
  fi
  status="${LANE_STATUS[$name]}"
  local others=()
  for entry in "${LANES[@]}"; do
    [ "${entry% *}" = "$name" ] || others+=("$entry")
  done
  LANES=(${others[@]+"${others[@]}"})
  echo "---- $name (ran beside the steps before) ----"
  cat "$LANE_FOLDER/$name.log"
  echo "---- end of $name ----"
  while read -r step_name wall cpu; do
    STEPS+=("$name/$step_name $wall $cpu")
  done < "$LANE_FOLDER/$name.steps"
  [ "$status" = 0 ] || { echo "The lane $name failed" >&2; exit 1; }
}

# stop_lanes: every lane still running ends, with all it started.
stop_lanes() {
  local entry
  for entry in ${LANES[@]+"${LANES[@]}"}; do
    kill -TERM -- "-${entry#* }" 2> /dev/null || true
  done
  for entry in ${LANES[@]+"${LANES[@]}"}; do
    end_group "${entry#* }"
    echo "Stopped the lane ${entry% *} (its output: $LANE_FOLDER/${entry% *}.log)" >&2
  done
  LANES=()
}

# At exit: the lanes still running stop, the last step ends, and the table of them all.
steps_done() {
  local status=$? entry name wall cpu
  stop_lanes
  step ""
  {
    printf '%-30s %6s %6s\n' "Steps (time, s):" wall cpu
    for entry in ${STEPS[@]+"${STEPS[@]}"}; do
      read -r name wall cpu <<< "$entry"
      printf '  %-28s %6d %6d\n' "$name" "$wall" "$cpu"
    done
    printf '  %-28s %6d %6d%s\n' total "$((SECONDS - STEPS_STARTED))" "$(($(cpu_seconds) - STEPS_CPU))" \
      "$([ "$status" = 0 ] || echo " (stopped in a failing step)")"
    [[ "${STEPS[*]}" != */* ]] ||
      echo "  (LANE/STEP: a step of that lane, which ran beside the steps listed before it)"
  } >&2
}
trap steps_done EXIT
