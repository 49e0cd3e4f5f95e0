#!/usr/bin/env bash
# The progress of a long build: a small ninja build of slow steps run by run_with_progress must
# print its step count and share while it runs and the path of its log, and give the build's
# status; stopping the script stops the build with every step it started. Usage: tests/progress.sh; exits 77 (skipped) where ninja is missing.
set -euo pipefail
command -v ninja > /dev/null || { echo "ninja is not installed: skipped"; exit 77; }
progress_script="$(cd "$(dirname "$0")/../scripts" && pwd)/progress.sh"
# shellcheck disable=SC1090 # scripts/progress.sh, found from this file's folder
source "$progress_script"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
  echo 'rule slow'
  echo '  command = sleep 0.5 && touch $out'
  echo 'rule broken'
  echo '  command = false'
  for step in 1 2 3 4 5 6 7 8; do echo "build step$step: slow"; done
  echo 'build broken: broken'
} > "$work/build.ninja"

fail() {
  echo "progress.sh: $*" >&2
  exit 1
}

printed="$(PROGRESS_SECONDS=1 run_with_progress "Slow build" "$work/build.log" \
  ninja -C "$work" -j 1 step1 step2 step3 step4 step5 step6 step7 step8)" ||
  fail "a build that succeeds gave a failure"
echo "$printed"
grep -qF "Slow build: the whole output goes to $work/build.log" <<< "$printed" || fail "no log path"
steps="$(grep -c '^Slow build: step [1-8] of 8 ([0-9]* %), [0-9]* s$' <<< "$printed")" || true
[ "$steps" -ge 2 ] || fail "$steps progress lines in a build of four seconds"
grep -q '^\[8/8\]' "$work/build.log" || fail "the build's own output is not in its log"

status=0
PROGRESS_SECONDS=1 run_with_progress "Broken build" "$work/broken.log" ninja -C "$work" broken \
  > /dev/null || status=$?
[ "$status" -ne 0 ] || fail "a build that fails gave success"

# SIGTERM to the script ends the build's steps too, and the script with the signal's status.
mkdir "$work/stop"
{
  echo 'rule long'
  echo '  command = echo $$$$ >> pids && exec sleep 60'
  echo 'build long1: long'
  echo 'build long2: long'
} > "$work/stop/build.ninja"
bash -c 'source "$1"; run_with_progress "Long build" "$2" ninja -C "$3" -j 2' stop \
  "$progress_script" "$work/stop.log" "$work/stop" > "$work/stop.out" 2>&1 &
script=$!
for _ in $(seq 100); do
  [ "$(wc -l 2>/dev/null < "$work/stop/pids")" = 2 ] && break
  sleep 0.1
done
[ "$(wc -l 2>/dev/null < "$work/stop/pids")" = 2 ] || fail "the long build's steps did not start"
kill -TERM "$script"
status=0
wait "$script" || status=$?
[ "$status" -eq 143 ] || fail "the stopped script ended with $status, not 143"
while read -r step; do
  ! kill -0 "$step" 2>/dev/null || fail "a step of the stopped build still runs (pid $step)"
done < "$work/stop/pids"
