#!/usr/bin/env bash
# Progress of a long build for the terminal: sourced by the scripts that build something large
# (Qt for another platform), whose full output goes to a log.

# run_with_progress LABEL LOG COMMAND...: runs COMMAND (a program or a shell function) with all
# its output in LOG and, while it runs, prints every few seconds (PROGRESS_SECONDS, 5 by
# default) how far it is: ninja's step count and share of the steps, when it has moved on since
# the last line. Gives COMMAND's status. COMMAND runs in a process group of its own: Ctrl+C,
# SIGTERM or SIGHUP to the script stops it with everything it started (ninja, the compilers),
# then the script ends.
run_with_progress() {
  local label="$1" log="$2"
  shift 2
  local interval="${PROGRESS_SECONDS:-5}"
  echo "$label: the whole output goes to $log"
  local saved_traps
  saved_traps="$(trap -p INT TERM HUP)"
  # Job control gives the background command a process group of its own, whose id is its pid.
  local monitor=0
  [[ $- != *m* ]] || monitor=1
  set -m
  "$@" > "$log" 2>&1 &
  local pid=$!
  [ "$monitor" = 1 ] || set +m
  PROGRESS_PID=$pid
  trap 'stop_progress_command 130' INT
  trap 'stop_progress_command 143' TERM
  trap 'stop_progress_command 129' HUP
  local started=$SECONDS shown=$SECONDS last="" status
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    ((SECONDS - shown >= interval)) || continue
    shown=$SECONDS
    # Ninja's status lines start with [done/total].
    local step
    step="$(tail -n 100 "$log" | grep -o '^\[[0-9]*/[0-9]*\]' | tail -n 1 | tr -d '[]')" || true
    [ -n "$step" ] && [ "$step" != "$last" ] || continue
    last=$step
    local done=${step%/*} total=${step#*/}
    echo "$label: step $done of $total ($((100 * done / total)) %), $((SECONDS - started)) s"
  done
  status=0
  wait "$pid" || status=$?
  trap - INT TERM HUP
  eval "$saved_traps"
  return "$status"
}

# end_group PID: the process group PID, sent SIGTERM already, ends: its first process waited for,
# the rest given ten seconds, then killed.
end_group() {
  wait "$1" 2>/dev/null || true
  local _
  for _ in $(seq 50); do
    kill -0 -- "-$1" 2>/dev/null || break
    sleep 0.2
  done
  kill -KILL -- "-$1" 2>/dev/null || true
}

# The command's whole process group ends, then the script with STATUS (128 + the signal).
stop_progress_command() {
  kill -TERM -- "-$PROGRESS_PID" 2>/dev/null || true
  end_group "$PROGRESS_PID"
  echo "Stopped: the build and everything it started have ended" >&2
  exit "$1"
}
