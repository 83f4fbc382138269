#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the tests; with "package", the
# Debian package; with "bench", the benchmarks; with "web", the browser build and its
# tests) need, but only those that are missing; apt-get update runs only when something
# must be installed. As a user without sudo it names the line to run as root and stops
# with status 1.
set -euo pipefail

packages=(g++ cmake make pkg-config zlib1g-dev libpng-dev libchafa-dev libsdl2-dev console-setup-linux ngspice kicad-symbols)
if [[ "${1:-}" == "test" ]]; then
    packages+=(libgtest-dev libvterm-dev tmux xvfb xauth clang-format-14 clang-14 libclang-rt-14-dev python3 chromium)
    # The package and what is installed with it: built, unpacked and checked.
    packages+=(dpkg-dev lintian desktop-file-utils appstream man-db devscripts python3-debian)
fi
if [[ "${1:-}" == "package" ]]; then
    packages+=(dpkg-dev)
fi
if [[ "${1:-}" == "bench" ]]; then
    packages+=(dialog)
fi
if [[ "${1:-}" == "web" || "${1:-}" == "test" ]]; then
    packages+=(emscripten chromium)
    # The browser tests' packages come through npm, which Debian's nodejs leaves out.
    if ! command -v npm >/dev/null; then packages+=(npm); fi
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then exit 0; fi
install=(apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends)
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        # No way to root from here: say what root must install, and stop.
        echo "Missing Debian packages: ${missing[*]}" >&2
        echo "Run as root, then again as this user:" >&2
        echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo[@]}" "${install[@]}" "${missing[@]}" >/dev/null
