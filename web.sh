#!/bin/sh
# Installs what is missing, builds the browser version into build-web/site/ and serves it on
# loopback at http://127.0.0.1:8000/ (the port from PORT). With --build it only builds.
set -eu
cd "$(dirname "$0")"
case "${1:-}" in
    "" | --build) ;;
    *) echo "Usage: ./web.sh [--build]" >&2; exit 2 ;;
esac
scripts/ensure-deps.sh all

# The cues are synthesised by the desktop build's own tool.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target cues >/dev/null

scripts/build-web.sh "$PWD/build/data" build-web
[ "${1:-}" = --build ] && exit 0

port=${PORT:-8000}
echo "Serving the game on http://127.0.0.1:$port/ (Ctrl-C stops it)"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
