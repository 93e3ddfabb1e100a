# The sanitizer build's leak check under X input: with the system libraries' suppressions
# (tests/support/system_leaks.supp, in LSAN_OPTIONS) a window program that loses blocks of
# its own in a mouse callback is still reported, block for block and nothing else; without
# them, the X input library's and the software rasteriser's blocks are reported too, so the
# suppressions are what silences those.
. "$E2E_LIB"
start_xvfb

# probe LSAN_OPTIONS: the leak probe run with those options, clicked in its window (the
# wheel too), dragged out of it and back, resized large and closed; its stderr is left in err.
probe() {
    LSAN_OPTIONS=$1 "$LEAK_PROBE" -geometry 400x300+0+0 >/dev/null 2>"$E2E_WORK/err" &
    pid=$!
    remember_pid "$pid"
    window=$(wait_for_window "^leak probe$" 120) || fail "no probe window"
    sleep 0.5
    xdotool mousemove --window "$window" 100 100 click 1 click 3 click 4 sleep 0.2 key Left \
        mousedown 1 mousemove 1000 700 mousemove 0 0 mouseup 1   # a drag out of the window and back
    xdotool windowsize "$window" 2000 2000
    sleep 0.5
    "$CLOSE_WINDOW" "$window" || fail "could not ask the probe's window to close"
    code=0
    wait "$pid" || code=$?
    [ "$code" -ne 0 ] || fail "the leak check passed a program that leaks (options: $1)"
}

probe "$LSAN_OPTIONS"
grep -q "in leakInsideACallback" "$E2E_WORK/err" || { cat "$E2E_WORK/err" >&2; fail "the probe's own leak was not reported"; }
summary=$(sed -n 's/^SUMMARY: AddressSanitizer: \([0-9]*\) byte(s) leaked in \([0-9]*\) allocation(s)\.$/\1 \2/p' "$E2E_WORK/err")
[ -n "$summary" ] && [ "${summary% *}" -eq $((${summary#* } * 1000)) ] ||
    { cat "$E2E_WORK/err" >&2; fail "the report holds more than the probe's own blocks of 1000 bytes"; }

probe "exitcode=23"
for library in libXi.so.6 swrast_dri.so; do
    grep -q "/$library+" "$E2E_WORK/err" || { cat "$E2E_WORK/err" >&2; fail "without suppressions, no block of $library was reported"; }
done
echo "leak check: ok"
