#!/usr/bin/env bash
# Times the simulation: `trevant design --simulate` (where the circuit settles and its
# loop at all 72 corners, the runs side by side) pinned to one core, the median of RUNS
# runs; and `trevant sweep --simulate` over the 90 designs (5 to 19 V, 1/5/10 %, both
# polarities, 1 A) pinned to CORES cores.
#   bench/simulate_bench.sh [BUILD_DIR] [RUNS] [CORES]
set -euo pipefail
build="${1:-build}"
runs="${2:-11}"
cores="${3:-2}"
trevant="$build/trevant"
[[ -x "$trevant" ]] || { echo "no $trevant: build first" >&2; exit 1; }

now() { date +%s.%N; }
pin() { taskset -c "$1" "${@:2}"; }

for design in "12 2 5" "-12 2 5" "5 15 1"; do
    read -r volts amps tolerance <<<"$design"
    one=()
    for ((i = 0; i < runs; i++)); do
        start=$(now)
        pin 0 "$trevant" design --volts "$volts" --amps "$amps" --tolerance "$tolerance" \
            --simulate >/dev/null
        one+=("$(awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }')")
    done
    median=$(printf '%s\n' "${one[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    printf 'design %s V, %s A, %s %% --simulate on one core, median of %d: %.3f s\n' \
        "$volts" "$amps" "$tolerance" "$runs" "$median"
done

start=$(now)
pin "0-$((cores - 1))" "$trevant" sweep --simulate >/dev/null
sweep=$(awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }')
printf 'sweep --simulate, 90 designs, on %d cores: %.1f s\n' "$cores" "$sweep"
