# The self-playing demo with the real binary: headless and in the window it wins the hole
# from the start, the two demos deliver the very same input, and their recordings replay to
# the same win, headless and in the window.
. "$E2E_LIB"

expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record "$E2E_WORK/headless.log"
expect_no_errors "$E2E_WORK/err" "the headless demo wrote to stderr"
head -n 1 "$E2E_WORK/headless.log" | grep -qx "pelmora-input 2" || fail "the demo's recording has no version line"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --replay "$E2E_WORK/headless.log" --headless

expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --headless
grep -q "needs --replay or --demo" "$E2E_WORK/err" || fail "no message for --headless alone"
expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --demo --replay "$E2E_WORK/headless.log"
grep -q "cannot be used together" "$E2E_WORK/err" || fail "no message for --demo with --replay"

# In the window: no intro, the same strokes, the same ending. While a stroke is chosen the
# frames go on, 13 steps apart, and the windmill turns on every one of them.
start_xvfb
# timeout: ten minutes against a hang; a sanitizer build on a busy machine needs minutes
expect_run 1 "$E2E_WORK/win.txt" env PELMORA_FRAME_LOG="$E2E_WORK/frames" \
    timeout 600 "$PELMORA" --demo --record "$E2E_WORK/window.log"
cmp -s "$E2E_WORK/headless.log" "$E2E_WORK/window.log" || fail "the window's demo played other input than the headless one"
awk '
    NR > 1 && $4 == 1 {
        thinking += 1
        if ($2 - steps != 13) { print "frame " NR ": " $2 - steps " steps after the last while thinking"; bad = 1 }
        if ($3 == angle) { print "frame " NR ": the windmill stood still while the demo thought"; bad = 1 }
    }
    { steps = $2; angle = $3 }
    END { if (thinking < 20) { print "only " thinking " frames drawn while the demo thought"; bad = 1 }; exit bad }
' "$E2E_WORK/frames" || fail "the picture stopped while the demo chose a stroke"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --replay "$E2E_WORK/window.log" --headless
expect_run 1 "$E2E_WORK/win.txt" timeout 600 "$PELMORA" --replay "$E2E_WORK/window.log"
echo "demo: ok"
