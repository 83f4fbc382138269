#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then runs the test stages side by side,
# each with its log under build-logs/: the program and its tests built plain into build/,
# and with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/, the tests
# run with CTest in both (in the second all but a few, below); the fuzz targets built with clang into build-fuzz/ and run
# briefly; the program for a web page in build-web/, tested in headless Chromium; and the
# Debian package built from build-release/ and checked. Warnings are errors in these
# builds. Each build runs on TREVANT_JOBS processes (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/format.sh
jobs="${TREVANT_JOBS:-$(nproc)}"
logs=build-logs
mkdir -p "$logs"

# The test builds keep line tables only (-g1): enough for a sanitizer's report and a
# debugger's backtrace to name files and lines, and less to compile and link. The plain
# build's tests are compiled at -O1 (the program's code they test at -O2, as ever).
# The web stage compares its screens with this build's program: once it is built, or the
# build has failed, "$built" says so.
built="$logs/plain.built"
rm -f "$built"
plain() {
    trap '[[ -s "$built" ]] || echo failed >"$built"' EXIT
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DTREVANT_TESTS=ON -DTREVANT_TEST_COMPILE_OPTIONS=-O1 -DTREVANT_WERROR=ON >/dev/null
    cmake --build build -j"$jobs"
    echo ok >"$built"
    ctest --test-dir build --output-on-failure -j"$jobs"
}

sanitize() {
    # Each test program runs as four processes that share its tests out, not one for each.
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTREVANT_SANITIZE=ON \
        -DTREVANT_TESTS=ON -DTREVANT_TEST_SHARDS=4 -DTREVANT_WERROR=ON >/dev/null
    cmake --build build-sanitize -j"$jobs"
    # Every test but a few end-to-end ones whose time goes to another program: the designs
    # simulated one after another (ngspice; the sanitized program simulates in
    # SimulateCommand's tests) and the reports read back in Chromium (the sanitized program
    # writes reports in CompleteCommand's and DesignReport's other tests, and the writer runs
    # in HtmlReport's). The plain stage runs them all.
    GTEST_FILTER='-VoltagesAndTolerances/SimulatedDesign.*:DesignReport.*InABrowser' \
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
}

# The program built for a web page and driven in headless Chromium, its screens compared
# with the native program's snapshots of the same keys (the plain stage's program, not
# built a second time).
web() {
    TREVANT_JOBS="$jobs" scripts/web.sh --build-only
    cd tests/web
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund
    until [[ -s "../../$built" ]]; do sleep 2; done
    if [[ "$(cat "../../$built")" != ok ]]; then
        echo "the plain build failed: no native program to compare with" >&2
        return 1
    fi
    TREVANT_BINARY="$(cd ../.. && pwd)/build/trevant" node --test
}

# Every fuzz target of fuzz/ for a short while, from its seeds and reproducers; longer runs
# are scripts/fuzz.sh's.
fuzz() {
    TREVANT_JOBS="$jobs" scripts/fuzz.sh 10
}

# The Debian package of a Release build, unpacked and run, and what is installed with it
# checked against the program; packed a second time (not built again), it must be the same
# bytes. bench/package_twice.sh builds it twice from nothing.
package() {
    local deb again
    deb="$(JOBS="$jobs" scripts/package.sh -DTREVANT_WERROR=ON)"
    mv "$deb" "$deb.first"
    sleep 1
    again="$(JOBS="$jobs" scripts/package.sh -DTREVANT_WERROR=ON)"
    tests/package/check_package.sh "$again" "$deb.first"
}

# Each stage runs in the background; its closing lines are shown when it ends, and its
# whole log when it fails.
stages=(plain sanitize fuzz web package)
pids=()
for stage in "${stages[@]}"; do
    "$stage" >"$logs/$stage.log" 2>&1 &
    pids+=($!)
done
failed=()
for i in "${!stages[@]}"; do
    stage="${stages[$i]}"
    if wait "${pids[$i]}"; then
        echo "== $stage: passed" >&2
        tail -n 4 "$logs/$stage.log"
    else
        echo "== $stage: FAILED (log: $logs/$stage.log)" >&2
        tail -n 80 "$logs/$stage.log"
        failed+=("$stage")
    fi
done
if ((${#failed[@]})); then
    echo "failed stages: ${failed[*]}" >&2
    exit 1
fi
