#!/usr/bin/env bash
# Progress of a long build for the terminal: sourced by the scripts that build something large
# (Qt for another platform), whose full output goes to a log.

# run_with_progress LABEL LOG COMMAND...: runs COMMAND with all its output in LOG and, while it
# runs, prints every few seconds (PROGRESS_SECONDS, 5 by default) how far it is: ninja's step
# count and share of the steps, when it has moved on since the last line. Gives COMMAND's status.
run_with_progress() {
  local label="$1" log="$2"
  shift 2
  local interval="${PROGRESS_SECONDS:-5}"
  echo "$label: the whole output goes to $log"
  "$@" > "$log" 2>&1 &
  local pid=$! started=$SECONDS shown=$SECONDS last="" status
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
  return "$status"
}
