#!/usr/bin/env bash
# Times `trevant design --simulate`: one design (the median of RUNS runs), and the whole
# matrix the tests check (both polarities, every V from 5 to 19, every tolerance, 1 A),
# run JOBS at a time as CTest runs it.
#   bench/simulate_bench.sh [BUILD_DIR] [RUNS] [JOBS]
set -euo pipefail
build="${1:-build}"
runs="${2:-21}"
jobs="${3:-2}"
trevant="$build/trevant"
[[ -x "$trevant" ]] || { echo "no $trevant: build first" >&2; exit 1; }

now() { date +%s.%N; }

one=()
for ((i = 0; i < runs; i++)); do
    start=$(now)
    "$trevant" design --volts -12 --amps 2 --tolerance 5 --simulate >/dev/null
    one+=("$(awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }')")
done
median=$(printf '%s\n' "${one[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")

designs=()
for volts in $(seq 5 19); do
    for tolerance in 1 5 10; do
        designs+=("$volts $tolerance" "-$volts $tolerance")
    done
done
start=$(now)
printf '%s\n' "${designs[@]}" | xargs -P "$jobs" -L 1 sh -c \
    '"$0" design --volts "$1" --amps 1 --tolerance "$2" --simulate --format json >/dev/null' \
    "$trevant"
matrix=$(awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }')

printf 'one --simulate (-12 V, 2 A, 5 %%), median of %d: %.3f s\n' "$runs" "$median"
printf 'matrix of %d designs, %d at a time: %.1f s\n' "${#designs[@]}" "$jobs" "$matrix"
