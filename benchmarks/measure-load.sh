#!/bin/sh
# Measures the load the game puts on the machine: it runs the real binary in an 800 x 600
# window under a private Xvfb (Mesa's software rasteriser) and prints, for each case, the
# process's CPU use as a share of one core, its peak memory, and the frames drawn and the
# steps played per second. Each case runs on the whole machine and pinned to two cores.
#   rest  the ball resting at the tee (the intro's two keys come from a pipe)
#   roll  a recorded game replayed in the window, the ball rolling stroke after stroke
#   demo  the self-playing demo in the window
# It reports only; it never fails on the figures.
#
# Usage: benchmarks/measure-load.sh [--seconds N] [--warm-up N] [--cores LIST] [--binary PATH]
#                                   [CASE...]
# Frames and steps are counted by the game itself: with PELMORA_FRAME_LOG naming a file it
# writes "<clock ms> <steps played> ..." for every drawn frame. The rates are taken between the
# frames drawn at the start and at the end of the measured span, on the game's own clock;
# the CPU time is read from /proc over the same span, the peak memory is VmHWM, and "gap ms"
# is the longest time between two frames within the span.
set -eu
cd "$(dirname "$0")/.."

seconds=10
warm_up=2
cores=0,1
binary=build/src/pelmora
cases=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --warm-up) warm_up=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        --binary) binary=$2; shift 2 ;;
        rest|roll|demo) cases="$cases $1"; shift ;;
        *) echo "usage: $0 [--seconds N] [--warm-up N] [--cores LIST] [--binary PATH] [rest|roll|demo]..." >&2
           exit 2 ;;
    esac
done
[ -n "$cases" ] || cases="rest roll demo"
[ -x "$binary" ] || { echo "$0: $binary: no game binary (build it first)" >&2; exit 2; }

# The end-to-end tests' work folder, Xvfb and clean-up, which ends every game started here.
. tests/e2e/lib.sh
start_xvfb
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# Starts case $1, pinned to the cores $2 ("all" for none); leaves its pid in $game.
start_case() {
    pin=""
    [ "$2" = all ] || pin="taskset -c $2"
    log="$E2E_WORK/frames"
    : >"$log"
    case "$1" in
        rest) printf 'ab' | PELMORA_FRAME_LOG=$log $pin "$binary" -geometry 800x600+0+0 >/dev/null 2>&1 & ;;
        roll) PELMORA_FRAME_LOG=$log $pin "$binary" --replay tests/e2e/data/scripted_game.log \
                  -geometry 800x600+0+0 >/dev/null 2>&1 & ;;
        demo) PELMORA_FRAME_LOG=$log $pin "$binary" --demo -geometry 800x600+0+0 >/dev/null 2>&1 & ;;
    esac
    game=$!
    E2E_PIDS="$E2E_PIDS $game"
}

# Prints one row of the table for case $1 on cores $2.
measure() {
    start_case "$1" "$2"
    i=0
    while [ ! -s "$log" ]; do
        i=$((i + 1)); [ $i -gt 200 ] && { echo "$1 $2: the game drew no frame" >&2; return; }
        sleep 0.1
    done
    sleep "$warm_up"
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
        -v peak="$peak_kb" '
        function since(earlier) { d = $1 - earlier; return d < 0 ? d + 4294967296 : d }   # the clock may wrap
        NR == first { ms0 = $1; steps0 = $2 }
        NR > first && since(previous) > gap { gap = since(previous) }
        { previous = $1 }
        END {
            ms = since(ms0)
            split(cpu, c, " "); split(wall, w, " ")
            printf "%-5s %-6s %10.1f %10.1f %9.2f %9.1f %8.2f %8d\n", name, pin,
                100 * (c[2] - c[1]) / ticks / (w[2] - w[1]), peak / 1024,
                (NR - first) * 1000 / ms, ($2 - steps0) * 1000 / ms, ms / 1000, gap
        }'
}

echo "machine: $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo "case  cores  cpu %/core   peak MiB  frames/s   steps/s   span s  gap ms"
for name in $cases; do
    for pin in all "$cores"; do
        measure "$name" "$pin"
    done
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
