#!/usr/bin/env bash
# Times the simulation: `trevant design --simulate` (where the circuit settles, its loop at
# all 72 corners, the runs side by side, then the transients at the worst corner) pinned to
# one core, the median of RUNS runs; beside it the same design through `trevant sweep
# --simulate`, which runs all but the transients; and `trevant sweep --simulate` over the
# 90 designs (5 to 19 V, 1/5/10 %, both polarities, 1 A) pinned to CORES cores. Each time
# is the wall time and the processor time (user and system, the program and every ngspice
# it ran); the machine is shared, so the processor time is the steadier figure.
#   bench/simulate_bench.sh [BUILD_DIR] [RUNS] [CORES] [FIRST_CPU]
set -euo pipefail
build="${1:-build}"
runs="${2:-11}"
cores="${3:-2}"
first="${4:-0}"
trevant="$build/trevant"
[[ -x "$trevant" ]] || { echo "no $trevant: build first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the command pinned to the CPUs $1 RUNS times; prints the median wall and processor
# seconds.
timed() {
    local cpus=$1 n=$2
    shift 2
    for ((i = 0; i < n; i++)); do
        /usr/bin/time -f '%e %U %S' -o "$scratch/t" taskset -c "$cpus" "$@" >/dev/null
        cat "$scratch/t"
    done >"$scratch/all"
    local mid=$(((n + 1) / 2))
    printf '%.3f s wall, %.3f s cpu' \
        "$(awk '{ print $1 }' "$scratch/all" | sort -n | sed -n "${mid}p")" \
        "$(awk '{ print $2 + $3 }' "$scratch/all" | sort -n | sed -n "${mid}p")"
}

for design in "12 2 5" "-12 2 5" "5 15 1"; do
    read -r volts amps tolerance <<<"$design"
    polarity=$([[ $volts == -* ]] && echo negative || echo positive)
    whole=$(timed "$first" "$runs" "$trevant" design --volts "$volts" --amps "$amps" \
        --tolerance "$tolerance" --simulate)
    loop=$(timed "$first" "$runs" "$trevant" sweep --volts "${volts#-}" --amps "$amps" \
        --tolerance "$tolerance" --polarity "$polarity" --simulate)
    printf 'design %s V, %s A, %s %% --simulate on one core, median of %d: %s;' \
        "$volts" "$amps" "$tolerance" "$runs" "$whole"
    printf ' without the transients: %s\n' "$loop"
done

sweep=$(timed "$first-$((first + cores - 1))" 1 "$trevant" sweep --simulate)
printf 'sweep --simulate, 90 designs, on %d cores: %s\n' "$cores" "$sweep"
