#!/usr/bin/env bash
# Installs what is missing, builds the program for a web page into build-web/site/ and
# serves that folder, and nothing else, on 127.0.0.1 (gzip-compressed where the browser
# accepts it), printing its address. With --build-only it stops after the build. The page
# is static: any web server can serve build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
site="$PWD/build-web/site"
host="$PWD/build-web/cmake-host"
wasm="$PWD/build-web/cmake-wasm"
jobs="${TREVANT_JOBS:-6}"

# The font, the series files and KiCad's symbols are made by native tools.
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVANT_TESTS=OFF >/dev/null
cmake --build "$host" --target trevant_font trevant_series trevant_kicad_library -j"$jobs" >/dev/null

# Debian's Emscripten runs its optimiser on Node with the system's modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$wasm" -DCMAKE_BUILD_TYPE=Release -DTREVANT_HOST_DIR="$host" \
    -DTREVANT_WEB_DIR="$site" >/dev/null
cmake --build "$wasm" -j"$jobs" >/dev/null
echo "built $site/index.html" >&2

if [[ "${1:-}" == "--build-only" ]]; then exit 0; fi
exec python3 scripts/serve_site.py "$site"
