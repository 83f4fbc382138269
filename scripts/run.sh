#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVANT_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
exec build/trevant "$@"
