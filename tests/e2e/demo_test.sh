# The self-playing demo with the real binary: headless and in the window it wins the hole
# from the start, the two demos deliver the very same input, and their recordings replay to
# the same win, headless and in the window.
. "$E2E_LIB"

# exits with $1 and prints exactly $2 (a file of expected text) for the command after them
expect_run() {
    code=$1; expected=$2; shift 2
    set +e
    "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err"
    got=$?
    set -e
    [ "$got" = "$code" ] || { cat "$E2E_WORK/err" >&2; fail "$* exited with $got, not $code"; }
    cmp -s "$E2E_WORK/out" "$expected" || { cat "$E2E_WORK/out" >&2; fail "$*: unexpected output"; }
}

printf 'Y O U   W I N !\n' >"$E2E_WORK/win.txt"
: >"$E2E_WORK/empty.txt"

expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record "$E2E_WORK/headless.log"
[ ! -s "$E2E_WORK/err" ] || fail "the headless demo wrote to stderr"
head -n 1 "$E2E_WORK/headless.log" | grep -qx "pelmora-input 1" || fail "the demo's recording has no version line"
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
