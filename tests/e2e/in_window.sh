# Shared by the end-to-end scripts that play the game in its window (--in-window): its pages
# checked pixel for pixel against the console's words, its endings watched as they wait, and
# a window manager that honours full screen. Source it after lib.sh and pictures.sh.

# The lines the window's controls page adds to the console's, after the zoom line.
window_keys_lines='  A and D - Turn the putter left and right in small steps.
  Space - Hold to draw the putter back (longer is harder), release to swing.
  H or F1 - Show the controls again.  P - Pause.  M - Sound off and on.
  F11 or Alt+Enter - Full screen.  Escape - Leave the game.'

# Starts openbox on the display, remembered for the clean-up, and waits until it manages it.
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    remember_pid "$!"
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "openbox did not start"
        sleep 0.1
    done
}

# The intro's page $1 (1 or 2) as the console got it in file $2, into file $3; the second
# with the window's key lines, as the window shows it.
console_page() {
    python3 - "$1" "$2" "$3" "$window_keys_lines" <<'PY'
import sys
page, console, out, keys = sys.argv[1], open(sys.argv[2]).read(), sys.argv[3], sys.argv[4]
first_end = console.index("Press any key to continue...") + len("Press any key to continue...")
if page == "1":
    text = console[:first_end]
else:
    start = console.index("----Controls", first_end)
    text = console[start:console.index("Press any key to start...", start) + len("Press any key to start...")]
    zoom = "  Up and Down - Zoom the camera in and out.\n"
    text = text.replace(zoom, zoom + keys + "\n", 1)
open(out, "w").write(text)
PY
}

# Waits until the console file $1 holds the text $2, and the game $3 still runs.
wait_for_output() {
    i=0
    until grep -qF -- "$2" "$1" 2>/dev/null; do
        i=$((i + 1)); [ $i -gt 600 ] && { cat "$1" >&2; fail "the console never showed '$2'"; }
        game_runs "$3" || { cat "$1" >&2; fail "the game ended before it showed '$2'"; }
        sleep 0.1
    done
}

# Waits up to 30 seconds until window $window shows, pixel for pixel, the text of file $1 as
# draw_page draws it.
wait_for_page() {
    # The sanitizer build: the toolkit's and Mesa's own blocks outlive the picture's exit.
    ASAN_OPTIONS=detect_leaks=0 "$DRAW_PAGE" "$1" "$E2E_WORK/reference.ppm" || fail "draw_page drew nothing"
    i=0
    while :; do
        import -window "$window" "$E2E_WORK/page.png" 2>/dev/null &&
            [ "$(compare -metric AE "$E2E_WORK/page.png" "$E2E_WORK/reference.ppm" null: 2>&1 || true)" = 0 ] && return 0
        i=$((i + 1)); [ $i -gt 150 ] && { cat "$1" >&2; fail "the window never showed the page above"; }
        sleep 0.2
    done
}

# Pixels of the ending's gold (255, 204, 51) in picture $1.
gold_pixels() {
    convert "$1" -fx '(abs(r-1)<0.01 && abs(g-0.8)<0.01 && abs(b-0.2)<0.01) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}

# Fails unless the ending the window $window shows stays in view, unchanged and with its
# gold letters, for the five seconds it is watched while it waits; game $1 must wait too.
expect_ending_stays() {
    shoot "$E2E_WORK/ending.png"
    i=0
    while :; do   # the choices below the text come once the ending has been told
        shoot "$E2E_WORK/still.png"
        [ "$(compare -metric AE "$E2E_WORK/ending.png" "$E2E_WORK/still.png" null: 2>&1 || true)" = 0 ] && break
        i=$((i + 1)); [ $i -gt 100 ] && fail "the ending's picture never held still"
        cp "$E2E_WORK/still.png" "$E2E_WORK/ending.png"
    done
    letters=$(gold_pixels "$E2E_WORK/ending.png")
    [ "$letters" -gt 1500 ] || fail "the ending's text is not in the window ($letters gold pixels)"
    started=$(date +%s)
    while [ $(($(date +%s) - started)) -lt 5 ]; do
        shoot "$E2E_WORK/still.png"
        changed=$(compare -metric AE "$E2E_WORK/ending.png" "$E2E_WORK/still.png" null: 2>&1 || true)
        [ "$changed" = 0 ] || fail "the ending's picture changed in $changed pixels while it waited"
        game_runs "$1" || fail "the game ended while its ending should wait"
    done
}

# Whether process $1 runs: not ended, nor ended and not yet waited for.
game_runs() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //; s/ .*//' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# Waits up to $2 seconds for game $1 to end; fails unless its exit code is $3.
expect_exit() {
    i=0
    while game_runs "$1"; do
        i=$((i + 1)); [ $i -gt $(($2 * 10)) ] && fail "the game did not end"
        sleep 0.1
    done
    set +e
    wait "$1"
    got=$?
    set -e
    [ "$got" = "$3" ] || fail "the game ended with $got, not $3"
}

# Escape at window $1, which may close before the key comes up again: xdotool then fails on
# its release, and the server would repeat a key held down into the next window. Let go of it.
press_escape() {
    xdotool key --window "$1" Escape 2>/dev/null || true
    xdotool keyup Escape 2>/dev/null || true
}
