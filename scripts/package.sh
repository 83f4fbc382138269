#!/usr/bin/env bash
# Builds the Debian package: a Release build installed under /usr, packed by CPack into
# build-release/trevant_VERSION_ARCH.deb. Prints the package's path on standard output;
# arguments go to CMake's configuration, JOBS (default: every core) to the build.
# It is built with Debian's build flags (dpkg-buildflags, with every hardening feature),
# as a Debian package build passes them; the same source gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
build=build-release
export DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTREVANT_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >&2
rm -f "$build"/trevant_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$PWD/$build"/trevant_*.deb
