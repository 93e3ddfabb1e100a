#!/bin/sh
# Measures what reading a log costs: the peak memory (VmHWM, by /usr/bin/time) and the time
# of `pelmora --replay FILE --headless` for
#   ordinary  a log of ordinary event lines, MEGABYTES big (300 unless --megabytes says)
#   oneline   a file of one line without an end, GIGABYTES big (1 unless --gigabytes says)
#   zero      /dev/zero
# Each binary given with --binary is measured on the same files, side by side (a build of an
# older tree beside this one). A run longer than --timeout seconds (120) is stopped, and every
# run is held to --limit megabytes of address space (4096, by prlimit --as) so that a reader
# that takes the whole file in cannot take the machine down; one that aborts shows its exit
# code (134). It reports only; it never fails on the figures. The files are
# made in a temporary folder and removed at the end (about 1.3 GB of disk at the defaults).
#
# Usage: benchmarks/measure-log-memory.sh [--megabytes N] [--gigabytes N] [--timeout S]
#                                         [--limit MB] [--binary PATH]...
set -eu
cd "$(dirname "$0")/.."

megabytes=300
gigabytes=1
timeout=120
limit=4096
binaries=""
while [ $# -gt 0 ]; do
    case "$1" in
        --megabytes) megabytes=$2; shift 2 ;;
        --gigabytes) gigabytes=$2; shift 2 ;;
        --timeout) timeout=$2; shift 2 ;;
        --limit) limit=$2; shift 2 ;;
        --binary) binaries="$binaries $2"; shift 2 ;;
        *) echo "usage: $0 [--megabytes N] [--gigabytes N] [--timeout S] [--limit MB] [--binary PATH]..." >&2
           exit 2 ;;
    esac
done
[ -n "$binaries" ] || binaries=build/src/pelmora
for binary in $binaries; do
    [ -x "$binary" ] || { echo "$0: $binary: no game binary (build it first)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Ordinary lines as the game writes them, the mouse circling at step 0, so the replay's
# cost is the reading, not the playing.
awk -v bytes=$((megabytes * 1024 * 1024)) 'BEGIN {
    print "pelmora-input 1"; written = 16
    for (i = 0; written < bytes; i++) {
        line = sprintf("0 motion %d %d | %d", 300 + i % 200, 200 + i % 150, 1000000 + i)
        print line; written += length(line) + 1
    }
}' >"$work/ordinary.log"
head -c $((gigabytes * 1024 * 1024 * 1024)) /dev/zero | tr '\0' 7 >"$work/oneline.log"

measure() {
    set +e
    timeout "$timeout" /usr/bin/time -f "%M %e" -o "$work/time" \
        prlimit --as=$((limit * 1024 * 1024)) "$1" --replay "$2" --headless \
        >/dev/null 2>"$work/err"
    code=$?
    set -e
    peak=$(awk 'END { printf "%.0f", $1 / 1024 }' "$work/time" 2>/dev/null || echo "?")
    seconds=$(awk 'END { print $2 }' "$work/time" 2>/dev/null || echo "?")
    [ "$code" -eq 124 ] && seconds=">$timeout"
    said=$(grep -v "^Command " "$work/err" | head -n 1 | cut -c 1-90)
    printf '%-10s %9s %8s %5s  %s\n' "$3" "$peak" "$seconds" "$code" "$said"
}

echo "ordinary: $(du -m "$work/ordinary.log" | cut -f 1) MB, $(($(wc -l <"$work/ordinary.log") - 1)) events;" \
     "oneline: $(du -m "$work/oneline.log" | cut -f 1) MB"
for binary in $binaries; do
    echo "$binary:"
    printf '%-10s %9s %8s %5s  %s\n' case "peak MB" seconds exit "first line on stderr"
    measure "$binary" "$work/ordinary.log" ordinary
    measure "$binary" "$work/oneline.log" oneline
    measure "$binary" /dev/zero zero
done
