#!/usr/bin/env bash
# Runs a test on a display of its own under a real window manager, as a desktop shows the
# window: Xvfb with a 1280 × 800 screen and openbox, both ended when the test ends.
# Usage: tests/windowmanager.sh COMMAND [ARGUMENT...]; exits 77 (skipped) where either is missing.
set -euo pipefail

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: skipped (test.sh installs it)"
    exit 77
  fi
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to a minute for a condition (a loaded machine may take long to start a server).
await() {
  for _ in $(seq 600); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  return 1
}

source "$(dirname "$0")/../scripts/display.sh"
start_display
pids+=("$XVFB_PID")

HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# A window manager that follows the desktop conventions announces itself on the root window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
await wm_ready

export QT_QPA_PLATFORM=xcb
"$@"
