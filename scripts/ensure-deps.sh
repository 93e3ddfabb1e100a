#!/bin/sh
# Installs the Debian packages the game and its tests need, when any is missing.
# As root it runs apt-get itself, otherwise through sudo; failing both it prints the command.
set -eu

packages="g++ cmake make pkg-config \
freeglut3-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libegl-dev \
libsdl2-mixer-dev libasound2-dev libpng-dev \
libgtest-dev libbenchmark-dev libmpfr-dev \
xvfb xauth xdotool x11-utils imagemagick openbox libglib2.0-bin \
libcairo2-dev fonts-dejavu-core libxml2-utils libx11-dev \
emscripten node-acorn chromium python3 python3-websocket \
dpkg-dev debhelper diffoscope-minimal git file lintian desktop-file-utils appstream man-db"

missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done
[ -z "$missing" ] && exit 0

command="apt-get install -y --no-install-recommends$missing"
echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $command
elif command -v sudo >/dev/null 2>&1 && sudo apt-get update -qq; then
    sudo DEBIAN_FRONTEND=noninteractive $command
else
    echo "Could not install them. As root, run:" >&2
    echo "  apt-get update && $command" >&2
    exit 1
fi
