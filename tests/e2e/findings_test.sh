# The games the long fuzzing run found ending unsoundly, replayed by the real binary: each
# now ends soundly, with the input run out and the ball at rest, or at the stroke limit;
# none holes out, and none runs on without end.
. "$E2E_LIB"
findings=$(dirname "$0")/../../docs/findings

for log in "$findings"/fuzz-*.log; do
    set +e
    # timeout: ten minutes against a hang; a sanitizer build on a busy machine needs minutes
    timeout 600 "$PELMORA" --replay "$log" --headless >"$E2E_WORK/out" 2>"$E2E_WORK/err"
    code=$?
    set -e
    [ ! -s "$E2E_WORK/err" ] || { cat "$E2E_WORK/err" >&2; fail "$log: the replay wrote to stderr"; }
    case $code in
        0) grep -q "^replay ended: strokes [0-9]*, coins [0-9], ball " "$E2E_WORK/out" ||
               { cat "$E2E_WORK/out" >&2; fail "$log: no rest at the end of the input"; } ;;
        1) grep -qx "GAME OVER" "$E2E_WORK/out" ||
               { cat "$E2E_WORK/out" >&2; fail "$log: the game ended other than at the stroke limit"; } ;;
        *) fail "$log: exit code $code (3 is a ball that never rests, 124 a replay without end)" ;;
    esac
done
echo "findings: ok"
