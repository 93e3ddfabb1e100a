# A gentle stroke played with the mouse in the real window: once the ball rests the putter
# stands ready at it again and the row along the lower left shows 19 markers; the game's own
# recording, replayed, shows the ball away from the tee. The putter's head hides the end of
# the row, so before each count a rotate gesture (left button, pointer straight up) turns the
# putter away to the ball's far side.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/stroke.sh"
start_xvfb

frames="$E2E_WORK/frames.log"
start_game env SDL_AUDIODRIVER=dummy PELMORA_FRAME_LOG="$frames" "$PELMORA" --record "$E2E_WORK/game.log" \
    >"$E2E_WORK/out" 2>"$E2E_WORK/err"
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window"
xdotool windowmove "$window" 0 0

# A rotate gesture whose handle ends $1 pixels down the screen from where it began.
rotate_handle() {
    xdotool mousemove --window "$window" 400 300 mousedown 1
    sleep 0.1
    xdotool mousemove --window "$window" 400 $((300 + $1))
    sleep 0.1
    xdotool mouseup 1
    wait_for_frames "$frames" 3 || fail "the game stopped drawing"   # the turned putter is drawn
}
turn_putter_away() { rotate_handle -60; }   # the handle points up: the aim turns by pi
turn_putter_back() { rotate_handle 60; }    # and down again: aimed away from the camera

# Marker i's centre on row 561, 21.7 pixels apart from x = 38.
marker_x() { echo $((38 + $1 * 217 / 10)); }

shoot_when_still "$E2E_WORK/tee.png"
is_grey "$E2E_WORK/tee.png" 400 575 || fail "no putter head at the tee: $(colour "$E2E_WORK/tee.png" 400 575)"
turn_putter_away
shoot "$E2E_WORK/tee_row.png"
for i in 0 5 10 15 18 19; do
    is_grey "$E2E_WORK/tee_row.png" "$(marker_x $i)" 561 || fail "marker $i missing before the stroke"
done
turn_putter_back

# The gentlest stroke, slowly: 30 pixels up a second after the press. The ball rolls about
# 0.3 along the ridge, clear of every object.
xdotool mousemove --window "$window" 400 300 mousedown 3
sleep 1
xdotool mousemove --window "$window" 400 270
xdotool mouseup 3
strokes_from=$(wc -l <"$frames")
i=0
until tail -n +$((strokes_from - 2)) "$frames" | awk '$5 == 0 { moved = 1 } END { exit !moved }'; do
    i=$((i + 1)); [ $i -gt 1200 ] && fail "the gentlest stroke was not struck"   # a minute
    sleep 0.05
done
wait_for_rest "$frames" true || fail "the gentlest stroke did not end"
shoot_when_still "$E2E_WORK/rested.png" 20000   # a sliding block may move in view
is_grey "$E2E_WORK/rested.png" 400 575 || fail "the putter is not ready at the ball: $(colour "$E2E_WORK/rested.png" 400 575)"

turn_putter_away
shoot "$E2E_WORK/row.png"
for i in 0 5 10 15 18; do
    [ "$(colour "$E2E_WORK/row.png" "$(marker_x $i)" 561)" = "$(colour "$E2E_WORK/tee_row.png" "$(marker_x $i)" 561)" ] ||
        fail "marker $i changed after one stroke"
done
last=$(marker_x 19)
[ "$(colour "$E2E_WORK/row.png" "$last" 561)" != "$(colour "$E2E_WORK/tee_row.png" "$last" 561)" ] ||
    fail "the twentieth marker is still shown after a stroke"
mkdir -p "$BUILD_DIR/e2e"
cp "$E2E_WORK/row.png" "$BUILD_DIR/e2e/nineteen_markers.png"

stop_game
"$PELMORA" --replay "$E2E_WORK/game.log" --headless >"$E2E_WORK/replayed.out"
set -- $(sed -n 's/^replay ended: strokes 1, coins 0, ball \([^ ]*\) [^ ]* \([^ ]*\)$/\1 \2/p' "$E2E_WORK/replayed.out")
[ $# = 2 ] || fail "the recorded game did not replay to one stroke: $(cat "$E2E_WORK/replayed.out")"
awk -v x="$1" -v z="$2" 'BEGIN { exit !((x - 0.75) ^ 2 + z ^ 2 > 0.1 ^ 2) }' ||
    fail "the ball did not leave the tee: it rests at $1, $2"
echo "strokes left: ok"
