#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang into build-fuzz/ and runs them side by side,
# each for SECONDS (default 300), starting from its corpus in fuzz/corpus/TARGET (the seeds
# and every reproducer found so far, all run first). New inputs go to
# build-fuzz/corpus/TARGET, never into the tree. A crash, a sanitizer report or a hang
# (a single input taking over 10 s) fails the run; the input that did it is written to
# build-fuzz/artifacts/ — add it to fuzz/corpus/TARGET/ with the fix.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 60 raster dialogue
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
build=build-fuzz

# Line tables only (-g1): a sanitizer's report still names files and lines.
CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DTREVANT_TESTS=OFF -DTREVANT_FUZZ=ON \
    -DTREVANT_WERROR=ON >/dev/null
cmake --build "$build" -j"${TREVANT_JOBS:-$(nproc)}" --target trevant_fuzz >/dev/null

targets=("$@")
if ((${#targets[@]} == 0)); then
    for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

run() {
    local target="$1"
    mkdir -p "$build/corpus/$target" "$build/artifacts"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$build/$target.log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$')"
        echo "fuzz $target: ${runs:-?} runs, no fault" >&2
    else
        echo "fuzz $target: FAULT (log: $build/$target.log)" >&2
        grep -E 'ERROR|SUMMARY|Test unit written|deadly signal|timeout' "$build/$target.log" | head -n 20 >&2
        failed+=("$target")
    fi
done
if ((${#failed[@]})); then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
