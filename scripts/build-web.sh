#!/bin/sh
# Builds the browser version with emscripten: ./scripts/build-web.sh CUE_FOLDER BUILD_FOLDER
# compiles web/ (and the game's sources under src/) into BUILD_FOLDER/site, with the cues the
# desktop build synthesised into CUE_FOLDER.
set -eu
[ $# -eq 2 ] || { echo "Usage: $0 CUE_FOLDER BUILD_FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
NODE_PATH=/usr/share/nodejs   # where emscripten's JavaScript optimiser finds Debian's acorn
export NODE_PATH
# The host compiler's flags, as a Debian package build exports them, are not the browser's.
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
emcmake cmake -S "$root/web" -B "$2" -DPELMORA_CUES_DIR="$1" >/dev/null
cmake --build "$2" -j"$(nproc)"
