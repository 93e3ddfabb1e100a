# The map of a game's strokes from the real binary: the demo's recorded win as an SVG with
# its four stroke paths, the same as the map the demo drew as it played, the demo as a wide
# PNG, a recording that runs out, the map written when the game in the window ends or its
# window is closed, and a map that cannot be written refused before anything is played.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
data=$(dirname "$0")/data

stroke_paths() { grep -o 'fill:none;stroke-width:3;' "$1" | wc -l; }
is_png() { [ "$(identify -format '%m' "$1")" = PNG ] || fail "$1 is no PNG"; }

expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record "$E2E_WORK/demo.log" --map "$E2E_WORK/demo_direct.svg"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --replay "$E2E_WORK/demo.log" --headless --map "$E2E_WORK/demo.svg"
cmp -s "$E2E_WORK/demo_direct.svg" "$E2E_WORK/demo.svg" || fail "the demo's map differs from its replay's"
[ ! -s "$E2E_WORK/err" ] || fail "the demo's map wrote to stderr"
xmllint --noout "$E2E_WORK/demo.svg" || fail "the SVG map is not valid XML"
[ "$(stroke_paths "$E2E_WORK/demo.svg")" -eq 4 ] || fail "the demo's map does not show four strokes"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --map "$E2E_WORK/demo.PNG"
is_png "$E2E_WORK/demo.PNG"
[ "$(identify -format '%w' "$E2E_WORK/demo.PNG")" -ge 1000 ] || fail "the PNG map is narrower than 1000 pixels"

# A recording that runs out: its two strokes, once the ball rests.
head -n 8 "$data/scripted_game.log" >"$E2E_WORK/two_strokes.log"
"$PELMORA" --replay "$E2E_WORK/two_strokes.log" --headless --map "$E2E_WORK/two.svg" >"$E2E_WORK/out" ||
    fail "the replay that runs out did not end with 0"
grep -q "^replay ended: " "$E2E_WORK/out" || { cat "$E2E_WORK/out" >&2; fail "the replay played otherwise"; }
[ "$(stroke_paths "$E2E_WORK/two.svg")" -eq 2 ] || fail "the recording's map does not show its two strokes"

# Refused before anything is played: no ending, no intro, no window, and the reason given.
refused() {   # $1: the map's name, $2: the reason, then the command without --map
    map=$1; reason=$2; shift 2
    expect_run 2 "$E2E_WORK/empty.txt" "$@" --map "$map"
    grep -qF "pelmora: $map: cannot write the map: $reason" "$E2E_WORK/err" ||
        { cat "$E2E_WORK/err" >&2; fail "no reason given for $map"; }
}
refused "$E2E_WORK/missing/map.png" "No such file or directory" "$PELMORA" --demo --headless
refused "$E2E_WORK/map.gif" "a map's name ends in .png or .svg" "$PELMORA" --replay "$data/scripted_game.log" --headless
expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --map
grep -q -- "--map needs a file name" "$E2E_WORK/err" || fail "no message for --map without a name"

start_xvfb
refused "$E2E_WORK/missing/map.svg" "No such file or directory" "$PELMORA"   # before the intro

# The game in the window ends: the demo's win, through the process's ending.
# (ten minutes: the demo in the window takes a minute; a sanitizer build on a busy machine, many)
expect_run 1 "$E2E_WORK/win.txt" timeout 600 "$PELMORA" --demo --map "$E2E_WORK/window.png"
is_png "$E2E_WORK/window.png"

# The player closes the window, as a window manager's close button asks it to; in the
# sanitizer build the leak check runs at this exit too, passing over the software
# rasteriser's window buffers (tests/support/system_leaks.supp).
start_game env PELMORA_FRAME_LOG="$E2E_WORK/closed.frames" "$PELMORA" --map "$E2E_WORK/closed.svg" >"$E2E_WORK/closed.out" 2>&1
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window"
wait_for_frames "$E2E_WORK/closed.frames" 10 || fail "the game drew no frames"
"$CLOSE_WINDOW" "$window" || fail "could not ask the window to close"
code=0
wait "$game" || code=$?
[ "$code" -eq 0 ] || { cat "$E2E_WORK/closed.out" >&2; fail "closing the window ended the game with $code"; }
xmllint --noout "$E2E_WORK/closed.svg" || fail "no map when the window was closed"
echo "map: ok"
