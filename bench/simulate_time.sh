#!/usr/bin/env bash
# The longest simulation of any design, for the default of --sim-timeout: times
# `trevant design --simulate` for the heaviest designs of each polarity across the range
# of --vin-max (the slowest lie near Q1's breakdown, where ngspice's steps shrink), and
# prints each time and the longest.
#   bench/simulate_time.sh [BUILD_DIR] [VIN_MAX...]
set -euo pipefail
build="${1:-build}"
shift || true
trevant="$build/trevant"
[[ -x "$trevant" ]] || { echo "no $trevant: build first" >&2; exit 1; }
vins=("$@")
[[ ${#vins[@]} -gt 0 ]] || vins=(22 30 40 50 55 56 57 58 59 60 61 62 63 64 65 70 80 90 100)

now() { date +%s.%N; }
longest=0
for design in "19 15" "-19 10" "5 15" "-5 10"; do
    set -- $design
    for vin in "${vins[@]}"; do
        start=$(now)
        "$trevant" design --volts "$1" --amps "$2" --simulate --vin-max "$vin" \
            --sim-timeout 3600 >/dev/null 2>&1 || true
        took=$(awk -v a="$(now)" -v b="$start" 'BEGIN { printf "%.2f", a - b }')
        echo "--volts $1 --amps $2 --vin-max $vin: $took s"
        longest=$(awk -v a="$took" -v b="$longest" 'BEGIN { print (a > b ? a : b) }')
    done
done
echo "longest: $longest s (the default --sim-timeout is 120 s)"
