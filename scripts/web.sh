#!/usr/bin/env bash
# Installs what is missing, builds the program for a web page into build-web/ and serves
# that folder on 127.0.0.1, printing its address. With --build-only it stops after the
# build. The page is static: any web server can serve build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
site="$PWD/build-web"
host="$site/cmake-host"
wasm="$site/cmake-wasm"
jobs="${TREVANT_JOBS:-6}"

# The font and the series files are made by native tools.
cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVANT_TESTS=OFF >/dev/null
cmake --build "$host" --target trevant_font trevant_series -j"$jobs" >/dev/null

# Debian's Emscripten runs its optimiser on Node with the system's modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$wasm" -DCMAKE_BUILD_TYPE=Release -DTREVANT_HOST_DIR="$host" \
    -DTREVANT_WEB_DIR="$site" >/dev/null
cmake --build "$wasm" -j"$jobs" >/dev/null
echo "built $site/index.html" >&2

if [[ "${1:-}" == "--build-only" ]]; then exit 0; fi
exec python3 - "$site" <<'PY'
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map[".wasm"] = "application/wasm"
with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
PY
