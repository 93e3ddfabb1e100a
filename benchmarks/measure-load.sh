#!/bin/sh
# Measures the load the game puts on the machine: it runs the real binary in an 800 x 600
# window under a private Xvfb (Mesa's software rasteriser) and prints, for each case, the
# process's CPU use as a share of one core, its peak memory, and the frames drawn and the
# steps played per second. Each case runs on the whole machine and pinned to two cores.
#   rest  the ball resting at the tee (the intro's two keys come from a pipe)
#   roll  a recorded game replayed in the window, the ball rolling stroke after stroke
#   demo  the self-playing demo in the window
# It reports only; it never fails on the figures. With --baseline, a second binary (say the
# previous commit's) is measured in the same run: each row is taken --pairs times (3 unless
# told), this binary then the baseline, one right after the other.
#
# Usage: benchmarks/measure-load.sh [--seconds N] [--warm-up N] [--rest-warm-up N] [--cores LIST]
#                                   [--binary PATH] [--baseline PATH] [--pairs N] [CASE...]
# Frames and steps are counted by the game itself: with PELMORA_FRAME_LOG naming a file it
# writes "<clock ms> <steps played> ..." for every drawn frame. The rates are taken between the
# frames drawn at the start and at the end of the measured span, on the game's own clock;
# the CPU time is read from /proc over the same span, the peak memory is VmHWM, and "gap ms"
# is the longest time between two frames within the span. At rest the measuring waits longer
# (--rest-warm-up, 10 s): the camera closes in on the settled ball for about 8 s, and the
# frame's still part is reused only once the view holds.
set -eu
cd "$(dirname "$0")/.."

seconds=10
warm_up=2
rest_warm_up=10
cores=0,1
binary=build/src/pelmora
baseline=""
pairs=""
cases=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --warm-up) warm_up=$2; shift 2 ;;
        --rest-warm-up) rest_warm_up=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        --baseline) baseline=$2; shift 2 ;;
        --pairs) pairs=$2; shift 2 ;;
        rest|roll|demo) cases="$cases $1"; shift ;;
        *) echo "usage: $0 [--seconds N] [--warm-up N] [--rest-warm-up N] [--cores LIST] [--binary PATH]" \
                "[--baseline PATH] [--pairs N] [rest|roll|demo]..." >&2
           exit 2 ;;
    esac
done
[ -n "$cases" ] || cases="rest roll demo"
for game_binary in "$binary" ${baseline:+"$baseline"}; do
    [ -x "$game_binary" ] || { echo "$0: $game_binary: no game binary (build it first)" >&2; exit 2; }
done
[ -n "$pairs" ] || { [ -n "$baseline" ] && pairs=3 || pairs=1; }

# The end-to-end tests' work folder, Xvfb and clean-up, which ends every game started here.
. tests/e2e/lib.sh
start_xvfb
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# Starts case $1 of the game $3, pinned to the cores $2 ("all" for none); leaves its pid in $game.
start_case() {
    pinning=""
    [ "$2" = all ] || pinning="taskset -c $2"
    log="$E2E_WORK/frames"
    : >"$log"
    case "$1" in
        rest) printf 'ab' | PELMORA_FRAME_LOG=$log $pinning "$3" -geometry 800x600+0+0 >/dev/null 2>&1 & ;;
        roll) PELMORA_FRAME_LOG=$log $pinning "$3" --replay tests/e2e/data/scripted_game.log \
                  -geometry 800x600+0+0 >/dev/null 2>&1 & ;;
        demo) PELMORA_FRAME_LOG=$log $pinning "$3" --demo -geometry 800x600+0+0 >/dev/null 2>&1 & ;;
    esac
    game=$!
    E2E_PIDS="$E2E_PIDS $game"
}

# Prints one row of the table for case $1 on cores $2, of the game $3 labelled $4.
measure() {
    start_case "$1" "$2" "$3"
    i=0
    while [ ! -s "$log" ]; do
        i=$((i + 1)); [ $i -gt 200 ] && { echo "$1 $2: the game drew no frame" >&2; return; }
        sleep 0.1
    done
    if [ "$1" = rest ]; then sleep "$rest_warm_up"; else sleep "$warm_up"; fi
    frames_before=$(wc -l <"$log")
    cpu_before=$(cpu_ticks "$game")
    wall_before=$(now)
    sleep "$seconds"
    if ! kill -0 "$game" 2>/dev/null || ! cpu_after=$(cpu_ticks "$game" 2>/dev/null); then
        echo "$1 $2: the game ended before the span was over; use fewer --seconds" >&2
        return
    fi
    wall_after=$(now)
    frames_after=$(wc -l <"$log")
    peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")
    kill "$game"
    wait "$game" 2>/dev/null || true
    head -n "$frames_after" "$log" | awk -v first="$frames_before" -v name="$1" -v pin="$2" \
        -v cpu="$cpu_before $cpu_after" -v wall="$wall_before $wall_after" -v ticks="$ticks" \
        -v peak="$peak_kb" -v game="$4" '
        function since(earlier) { d = $1 - earlier; return d < 0 ? d + 4294967296 : d }   # the clock may wrap
        NR == first { ms0 = $1; steps0 = $2 }
        NR > first && since(previous) > gap { gap = since(previous) }
        { previous = $1 }
        END {
            ms = since(ms0)
            split(cpu, c, " "); split(wall, w, " ")
            printf "%-5s %-6s %-5s %10.1f %10.1f %9.2f %9.1f %8.2f %8d\n", name, pin, game,
                100 * (c[2] - c[1]) / ticks / (w[2] - w[1]), peak / 1024,
                (NR - first) * 1000 / ms, ($2 - steps0) * 1000 / ms, ms / 1000, gap
        }'
}

echo "machine: $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo "game: $binary${baseline:+; base: $baseline}"
echo "case  cores  game  cpu %/core   peak MiB  frames/s   steps/s   span s  gap ms"
for name in $cases; do
    for pin in all "$cores"; do
        pair=0
        while [ $pair -lt "$pairs" ]; do
            measure "$name" "$pin" "$binary" game
            [ -z "$baseline" ] || measure "$name" "$pin" "$baseline" base
            pair=$((pair + 1))
        done
    done
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
