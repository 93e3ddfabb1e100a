#!/bin/sh
# Records the same-game test's data afresh with a build's own fuzzer and end-state program
# (a build configured with -DPELMORA_TESTS=ON):
#   scripts/record-same-game.sh BUILD_FOLDER
# writes tests/e2e/data/fuzzed_games.tar.xz (200 human-paced games from the start and 200 from
# the green, 15 000 steps each, and the long games below in full) and tests/e2e/data/end_states.txt
# (how each of those, the demo and the scripted game ends, as that build plays them). Run it
# when the game's rules change how recorded games play, and commit both files.
set -eu
[ $# -eq 1 ] || { echo "Usage: $0 BUILD_FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
fuzz="$1/tools/pelmora_fuzz"
end_states="$1/tools/pelmora_end_states"
data="$root/tests/e2e/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/human" "$work/green" "$work/findings"

# Long games whose seeds, before the game had its own trigonometry, played to different ends
# with glibc's FMA and plain maths: the games most sensitive to a last bit.
long_human="40430 40638 41091 41158 41327 41997 42149 42338 42433 42556"
long_green="50624 50904 51004 51652 51718 51866 52368 52421 52482 52851"

"$fuzz" --player human --games 200 --seed 20000 --max-steps 15000 --out "$work/findings" --logs "$work/human" >/dev/null
"$fuzz" --player green --games 200 --seed 30000 --max-steps 15000 --out "$work/findings" --logs "$work/green" >/dev/null
for seed in $long_human; do
    "$fuzz" --player human --games 1 --seed "$seed" --out "$work/findings" --logs "$work/human" >/dev/null
done
for seed in $long_green; do
    "$fuzz" --player green --games 1 --seed "$seed" --out "$work/findings" --logs "$work/green" >/dev/null
done
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -C "$work" -cf - human green |
    xz -9 >"$data/fuzzed_games.tar.xz"

{
    "$end_states" --demo
    "$end_states" "$data/scripted_game.log"
    "$end_states" "$work"/human/*.log
    "$end_states" --start "$work/green/green-start.log" "$work"/green/fuzz-*.log
} | grep -v '^replay ended: ' >"$data/end_states.txt"
echo "Recorded $(wc -l <"$data/end_states.txt") games' end states in $data/end_states.txt"
