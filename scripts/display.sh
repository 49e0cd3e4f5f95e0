#!/usr/bin/env bash
# A display of its own for the scripts and tests that need one: Xvfb on a display number the
# server picks free itself and writes to descriptor 3, so that two runs at once never collide.
# Sourced; start_display [SCREEN] exports DISPLAY and XVFB_PID, stop_display ends the server,
# find_window finds a window by its title.

XVFB_PID=""

start_display() {
  local screen="${1:-1280x800x24}" file number
  file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3> "$file" > /dev/null 2>&1 &
  XVFB_PID=$!
  # The number is written once the server takes connections.
  for _ in $(seq 300); do
    [ -s "$file" ] && break
    sleep 0.1
  done
  number="$(head -n 1 "$file")"
  rm -f "$file"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
}

stop_display() {
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

# find_window TITLE [XDOTOOL_OPTION...]: the id of a window titled exactly TITLE on DISPLAY,
# waited for up to two minutes (a program's first start under Wine, on two cores busy with
# compiles, has taken over half a minute); fails where none appears.
FIND_WINDOW_SECONDS=120
find_window() {
  local title="$1" window="" deadline=$((SECONDS + FIND_WINDOW_SECONDS))
  shift
  while [ "$SECONDS" -lt "$deadline" ]; do
    window="$(xdotool search "$@" --name "^${title//./\\.}\$" 2>/dev/null | head -n 1)" || true
    if [ -n "$window" ]; then
      printf '%s\n' "$window"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
