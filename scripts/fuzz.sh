#!/usr/bin/env bash
# Runs each fuzz target of a sanitizer build for a bounded time and fails on any finding.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]; each target gets that many seconds of a
# core, counted in the processor time it has had: all run at once, and each stops once it has
# had its share, however busy the machine (5 targets for 60 s on 2 idle cores: 150 s, which packs
# the cores where rounds of two would leave one idle for the last), so that a run on a busy
# machine checks as much as one on an idle one. The executions of each are printed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$1"
SECONDS_EACH="${2:-60}"
TARGETS=(fuzz_lenientnumber fuzz_strictnumber fuzz_formatresult fuzz_stripspaces fuzz_menus)
# Inputs up to this many bytes; long texts reach the digit and exponent limits of the readers.
MAX_LEN=4096
# A field's text never needs a quarter of a gigabyte at once: a larger allocation is a finding.
MALLOC_LIMIT_MB=256

# A target that gets no processor time for this long, a multiple of its share, stops all the same.
WALL_LIMIT=$((SECONDS_EACH * 60))
CLOCK_TICKS="$(getconf CLK_TCK)"
INTERRUPTED=72

# What a target learns stays in the build, so that the next run starts where this one ended;
# the committed seeds are only read. Stopped by an interrupt once it has had its share, it prints
# its figures and exits with libFuzzer's code for an interrupted run.
run() {
  local target="$1" work="$BUILD/fuzz/$1"
  mkdir -p "$work/corpus"
  exec "$BUILD/tests/fuzz/$target" -max_total_time="$WALL_LIMIT" -max_len="$MAX_LEN" \
    -malloc_limit_mb="$MALLOC_LIMIT_MB" -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$ROOT/tests/fuzz/corpus/$target" >"$work/log" 2>&1
}

# cpu_ticks PID: the processor time a running process has had so far, in clock ticks; nothing
# once it has ended (gone, or a zombie not yet waited for).
cpu_ticks() {
  local stat fields
  stat="$(cat "/proc/$1/stat" 2> /dev/null)" || return 0
  # The fields after the command's name, which is in parentheses and may hold spaces.
  read -ra fields <<< "${stat##*) }"
  [ "${fields[0]}" != Z ] || return 0
  echo $((fields[11] + fields[12]))
}

echo "Fuzzing ${#TARGETS[@]} targets for $SECONDS_EACH s of a core each:"
pids=()
failed=0
for target in "${TARGETS[@]}"; do
  run "$target" &
  pids+=($!)
done
share=$((SECONDS_EACH * CLOCK_TICKS))
declare -A stopped=()
running=("${pids[@]}")
while [ "${#running[@]}" -gt 0 ]; do
  sleep 1
  still=()
  for pid in "${running[@]}"; do
    ticks="$(cpu_ticks "$pid")"
    [ -n "$ticks" ] || continue
    if [ "$ticks" -ge "$share" ]; then
      kill -INT "$pid" 2> /dev/null || true
      stopped[$pid]=1
    else
      still+=("$pid")
    fi
  done
  running=(${still[@]+"${still[@]}"})
done
for pid in "${pids[@]}"; do
  status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || { [ "$status" = "$INTERRUPTED" ] && [ -n "${stopped[$pid]:-}" ]; } || failed=1
done

for target in "${TARGETS[@]}"; do
  log="$BUILD/fuzz/$target/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if grep -q -E '^(==[0-9]+==ERROR|Property broken|SUMMARY:)' "$log" || [ -z "$runs" ]; then
    echo "$target: FAILED, the input that broke it is in $BUILD/fuzz/$target/"
    grep -E -A 20 '^(==[0-9]+==ERROR|Property broken|.*runtime error)' "$log" | head -40
    failed=1
  else
    echo "$target: $runs executions, no finding"
  fi
done
exit "$failed"
