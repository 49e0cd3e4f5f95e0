#!/usr/bin/env bash
# Runs each fuzz target of a sanitizer build for a bounded time and fails on any finding.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]; each target gets that many seconds of a
# core: all run at once, for longer where there are fewer cores than targets (5 targets for 60 s
# on 2 cores: 150 s, which packs the cores where rounds of two would leave one idle for the
# last), and the executions of each are printed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$1"
SECONDS_EACH="${2:-60}"
TARGETS=(fuzz_lenientnumber fuzz_strictnumber fuzz_formatresult fuzz_stripspaces fuzz_menus)
# Inputs up to this many bytes; long texts reach the digit and exponent limits of the readers.
MAX_LEN=4096
# A field's text never needs a quarter of a gigabyte at once: a larger allocation is a finding.
MALLOC_LIMIT_MB=256

# Each target's share of the cores, in wall time.
cores="$(nproc)"
wall_seconds=$SECONDS_EACH
[ "${#TARGETS[@]}" -le "$cores" ] || wall_seconds=$(((SECONDS_EACH * ${#TARGETS[@]} + cores - 1) / cores))

# What a target learns stays in the build, so that the next run starts where this one ended;
# the committed seeds are only read.
run() {
  local target="$1" work="$BUILD/fuzz/$1"
  mkdir -p "$work/corpus"
  "$BUILD/tests/fuzz/$target" -max_total_time="$wall_seconds" -max_len="$MAX_LEN" \
    -malloc_limit_mb="$MALLOC_LIMIT_MB" -print_final_stats=1 -artifact_prefix="$work/" \
    "$work/corpus" "$ROOT/tests/fuzz/corpus/$target" >"$work/log" 2>&1
}

echo "Fuzzing ${#TARGETS[@]} targets for $SECONDS_EACH s of a core each ($wall_seconds s on $cores cores):"
pids=()
failed=0
for target in "${TARGETS[@]}"; do
  run "$target" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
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
