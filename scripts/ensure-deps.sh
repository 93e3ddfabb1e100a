#!/bin/sh
# Installs the Debian packages missing for playing (`play`: build and play the game) or for
# everything (`all`: the tests, the benchmarks and the browser build too). As root it runs
# apt-get itself, otherwise through sudo; failing both it prints the command.
# `--list play|test|build|check` prints one list, for the check against debian/control.
set -eu

# The one list of the project's packages. The second column says what needs a package: play
# (building and playing), or test (the tests, the benchmarks, the browser build and the
# source package). The third says where debian/control names it: build (Build-Depends),
# check (Build-Depends, <!nocheck>: the package's own check needs it), or - (not a build
# dependency: build-essential, the tools dpkg-buildpackage itself needs, a run-time need, or
# what only the test command's own tests use, which the package's check leaves out).
table() {
    cat <<'EOF'
g++                 play  -
make                play  -
cmake               play  build
pkgconf             play  build
freeglut3-dev       play  build
libglu1-mesa-dev    play  build
libgl-dev           play  build
libsdl2-mixer-dev   play  build
libasound2-dev      play  build
libcairo2-dev       play  build
libx11-dev          play  build
libgl1-mesa-dri     play  check
fonts-dejavu-core   play  check
libgtest-dev        test  check
libmpfr-dev         test  check
libegl-dev          test  check
libpng-dev          test  check
xvfb                test  check
xauth               test  check
xdotool             test  check
x11-utils           test  check
openbox             test  check
libglib2.0-bin      test  check
imagemagick         test  check
libxml2-utils       test  check
desktop-file-utils  test  check
appstream           test  check
man-db              test  check
emscripten          test  check
node-acorn          test  check
chromium            test  check
python3             test  check
python3-websocket   test  check
libbenchmark-dev    test  -
dpkg-dev            test  -
debhelper           test  -
diffoscope-minimal  test  -
lintian             test  -
git                 test  -
file                test  -
EOF
}

# packages_with VALUE: the packages whose second or third column is VALUE.
packages_with() {
    table | awk -v value="$1" '$2 == value || $3 == value { print $1 }'
}

case "${1:-}" in
    --list)
        case "${2:-}" in
            play | test | build | check) packages_with "$2"; exit 0 ;;
        esac ;;
    play) packages=$(packages_with play) ;;
    all) packages=$(table | awk '{ print $1 }') ;;
esac
[ -n "${packages:-}" ] || { echo "Usage: scripts/ensure-deps.sh play|all|--list play|test|build|check" >&2; exit 2; }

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
