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

# In the window: no intro, the same strokes, the same ending.
start_xvfb
expect_run 1 "$E2E_WORK/win.txt" timeout 240 "$PELMORA" --demo --record "$E2E_WORK/window.log"
cmp -s "$E2E_WORK/headless.log" "$E2E_WORK/window.log" || fail "the window's demo played other input than the headless one"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --replay "$E2E_WORK/window.log" --headless
expect_run 1 "$E2E_WORK/win.txt" timeout 240 "$PELMORA" --replay "$E2E_WORK/window.log"
echo "demo: ok"
