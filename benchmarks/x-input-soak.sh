#!/bin/sh
# A soak of random X input against the sanitizer build, under a private Xvfb of 4096 x 4096:
# the game in its window (the intro's keys from a pipe) gets, for --seconds (120), pointer
# moves anywhere on the screen and far outside its window, presses and releases of every
# button (1 to 9: the three buttons, the wheel, the side buttons), keys (arrows, F1 to F12,
# letters, Space, Return, Escape, ...) and resizes from 1 x 1 to 8192 x 8192. When the
# game ends by its own rules it is started again; at the end its window is closed, as a
# window manager's close button does. Every round is recorded (--record), so the events the
# game's callbacks took are counted. It fails (exit code 1) unless every round ended with
# exit code 0 or 1 and wrote nothing to stderr: no sanitizer finding, no leak but those of
# tests/support/system_leaks.supp. Not part of the test suite; the CI runs it after it
# (.ci/run).
#
# Usage: benchmarks/x-input-soak.sh [--seconds N] [--seed N] [--build DIR]
set -eu
cd "$(dirname "$0")/.."

seconds=120
seed=1
build=build-sanitize
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        *) echo "usage: $0 [--seconds N] [--seed N] [--build DIR]" >&2; exit 2 ;;
    esac
done
binary=$build/src/pelmora
close_window=$build/tests/e2e/close_window
[ -x "$binary" ] && [ -x "$close_window" ] ||
    { echo "$0: no $binary or $close_window (build the sanitizer build first)" >&2; exit 2; }
export LSAN_OPTIONS="suppressions=$PWD/tests/support/system_leaks.supp:print_suppressions=0"

. tests/e2e/lib.sh
start_xvfb -screen 0 4096x4096x24

# The input, as lines of xdotool commands for the window WINDOW, a few actions a line.
awk -v seed="$seed" 'BEGIN {
    srand(seed)
    split("Left Right Up Down F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 a d h p n 1 2 4 q " \
          "space Return Escape Tab BackSpace Delete Home End Page_Up Page_Down Insert " \
          "shift+Left ctrl+a alt+F4 Shift_L Control_R Menu KP_Enter", keys, " ")
    split("-100000 -1 0 1 399 400 799 800 4095 100000", edges, " ")
    for (line = 0; line < 200000; line++) {
        out = ""
        for (n = 0; n < 8; n++) {
            r = rand()
            if (r < 0.35) {
                x = rand() < 0.3 ? edges[1 + int(rand() * 10)] : int(rand() * 4096)
                y = rand() < 0.3 ? edges[1 + int(rand() * 10)] : int(rand() * 4096)
                out = out sprintf(" mousemove --window WINDOW -- %d %d", x, y)
            } else if (r < 0.55) {
                out = out sprintf(" %s %d", rand() < 0.5 ? "mousedown" : "mouseup", 1 + int(rand() * 9))
            } else if (r < 0.65) {
                out = out sprintf(" click %d", 1 + int(rand() * 9))
            } else if (r < 0.9) {
                out = out sprintf(" key %s", keys[1 + int(rand() * length(keys))])
            } else {
                s = rand()
                if (s < 0.2) { w = 1; h = 1 }
                else if (s < 0.3) { w = 1; h = 1 + int(rand() * 4000) }
                else if (s < 0.4) { w = 1 + int(rand() * 4000); h = 1 }
                else if (s < 0.45) { w = 8192; h = 8192 }
                else { w = 1 + int(rand() * 4096); h = 1 + int(rand() * 4096) }
                out = out sprintf(" windowsize WINDOW %d %d", w, h)
            }
        }
        print out
    }
}' >"$E2E_WORK/input"

end=$(($(date +%s) + seconds))
rounds=0
lines=0
events=0
failures=0
exec 4<"$E2E_WORK/input"
while [ "$(date +%s)" -lt "$end" ]; do
    rounds=$((rounds + 1))
    # Recorded, so that the events the game's callbacks took can be counted.
    start_game "$binary" --record "$E2E_WORK/round.log" -geometry 800x600+0+0 >"$E2E_WORK/out" 2>"$E2E_WORK/err"
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 60) || fail "round $rounds: no game window"
    sleep 1
    xdotool windowfocus "$window" 2>/dev/null || true   # the keys go to it, wherever the pointer is
    # Play on until the time is up or the game ends by itself.
    while [ "$(date +%s)" -lt "$end" ] && kill -0 "$game" 2>/dev/null && read -r actions <&4; do
        lines=$((lines + 1))
        # shellcheck disable=SC2086  # the actions are words for xdotool
        xdotool $(echo "$actions" | sed "s/WINDOW/$window/g") 2>/dev/null || true
    done
    if kill -0 "$game" 2>/dev/null; then
        xdotool windowsize "$window" 800 600 2>/dev/null || true
        "$close_window" "$window" || true
    fi
    code=0
    wait "$game" || code=$?
    events=$((events + $(wc -l <"$E2E_WORK/round.log") - 1))
    if [ "$code" -gt 1 ] || [ -s "$E2E_WORK/err" ]; then
        failures=$((failures + 1))
        echo "round $rounds: exit code $code, stderr:" >&2
        head -n 60 "$E2E_WORK/err" >&2
    fi
done
echo "x input soak: $seconds s, $rounds rounds, $((lines * 8)) actions sent, $events events taken by the" \
     "game's callbacks, $failures rounds with findings"
[ "$failures" -eq 0 ]
