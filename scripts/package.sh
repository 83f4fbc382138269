#!/usr/bin/env bash
# Builds the Debian package: a Release build installed under /usr, packed by CPack into
# build-release/trevant_VERSION_ARCH.deb. Prints the package's path on standard output;
# arguments go to CMake's configuration, JOBS (default: every core) to the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTREVANT_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    "$@" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >&2
rm -f "$build"/trevant_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$PWD/$build"/trevant_*.deb
