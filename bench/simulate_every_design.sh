#!/usr/bin/env bash
# Every design the program hands out (5 to 19 V, 1/5/10 %, both polarities, 1 A) through
# `trevant design --simulate`, each checked as the tests check their handful: it settles
# within 1 % of what its parts set, after a load step too, and the trim potentiometer
# reaches the design voltage. The 90 run in JOBS shards side by side; prints each shard's
# summary and the time it all took, and fails if any design does.
#   bench/simulate_every_design.sh [BUILD_DIR] [JOBS]
set -euo pipefail
build="${1:-build}"
jobs="${2:-2}"
tests="$build/tests/trevant_tests"
[[ -x "$tests" ]] || { echo "no $tests: build with -DTREVANT_TESTS=ON first" >&2; exit 1; }

start=$(date +%s.%N)
pids=()
for ((i = 0; i < jobs; i++)); do
    TREVANT_EVERY_DESIGN=1 GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$i" \
        "$tests" --gtest_filter='*/SimulatedDesign.*' --gtest_brief=1 >"$build/every-design-$i.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
    echo "shard $i: $(grep -E '^\[  (PASSED|FAILED) ' "$build/every-design-$i.log" | tr '\n' ' ')"
    grep -E '^\[  FAILED  \] .*/' "$build/every-design-$i.log" || true
done
awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN { printf "90 designs simulated in %.1f s\n", a - b }'
exit "$status"
