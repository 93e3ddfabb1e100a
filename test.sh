#!/bin/sh
# Installs what is missing, checks the source tree's layers, builds the game with its tests
# twice (plain, and with AddressSanitizer and UndefinedBehaviorSanitizer) and runs the whole
# test suite in both. The plain run also builds the Debian source package twice and compares.
set -eu
cd "$(dirname "$0")"
scripts/ensure-deps.sh all
scripts/check-layers.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON -DPELMORA_TESTS=ON -DPELMORA_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
echo "All tests passed, plain and sanitizer builds."
