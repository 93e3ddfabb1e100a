# The real binary in its window with PELMORA_FRAME_LOG set: one line per drawn frame, the
# first frame before any step and 13 steps from each frame to the next, and the frames at
# least 50 ms apart on the game's own clock. A log that cannot be created is refused
# before any window opens.
. "$E2E_LIB"
start_xvfb   # without a display the game would refuse to start for that first

expect_run 2 "$E2E_WORK/empty.txt" env PELMORA_FRAME_LOG="$E2E_WORK/missing/frames" "$PELMORA"
grep -q "missing/frames: cannot create the file (PELMORA_FRAME_LOG)" "$E2E_WORK/err" ||
    fail "no message for a frame log that cannot be created"

log="$E2E_WORK/frames"
start_game env PELMORA_FRAME_LOG="$log" "$PELMORA" >/dev/null 2>&1
frames=40
i=0
until [ -s "$log" ] && [ "$(wc -l <"$log")" -ge $frames ]; do
    i=$((i + 1)); [ $i -gt 1200 ] && fail "fewer than $frames frames were drawn in two minutes"
    kill -0 "$game" 2>/dev/null || fail "the game ended"
    sleep 0.1
done
stop_game

# The second frame follows the first checkpoint, which does not wait; from there on every
# checkpoint waits for the 50 ms mark, so only the second frame's drawing may shorten the span.
head -n $frames "$log" | awk -v frames=$frames '
    NF != 5 || $1 !~ /^[0-9]+$/ || $2 !~ /^[0-9]+$/ || $4 != 0 || $5 !~ /^[01]$/ { print "line " NR ": " $0; bad = 1 }
    $2 != 13 * (NR - 1) { print "line " NR ": " $2 " steps, not " 13 * (NR - 1); bad = 1 }
    NR == 2 { second = $1 }
    END {
        span = $1 - second; if (span < 0) span += 4294967296
        if (span < 50 * (frames - 3)) { print "frames 2 to " frames " within " span " ms"; bad = 1 }
        exit bad
    }' || fail "the frame log does not show the pacing"
echo "frame log: ok"
