# The real binary under Xvfb: once the ball rests on the tee, the window shows the sky, the
# course, the ball and the stroke markers; the left arrow turns the view, down and up zoom it.
# The screenshots are kept in $BUILD_DIR/e2e.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
shots="$BUILD_DIR/e2e"
mkdir -p "$shots"
start_xvfb

frames="$E2E_WORK/frames.log"
start_game env PELMORA_FRAME_LOG="$frames" "$PELMORA" >"$E2E_WORK/out" 2>"$E2E_WORK/err"
window=$(wait_for_window "P E L M O R A" 120) || fail "no game window"
# Without a window manager the toolkit's default place is (-1, -1), one pixel off the screen.
xdotool windowmove "$window" 0 0

press() {
    key=$1; times=$2
    while [ "$times" -gt 0 ]; do
        xdotool key --window "$window" "$key"
        times=$((times - 1))
    done
}

start="$shots/start.png"
shoot_when_still "$start"
[ "$(identify -format '%wx%h' "$start")" = 800x600 ] || fail "the screenshot is $(identify -format '%wx%h' "$start")"
# the sky in the top corners, clear of the putter's shaft and the windmill's turning sails
for x in 5 795; do
    for y in 2 40; do is_sky "$start" "$x" "$y" || fail "no sky at ($x, $y): $(colour "$start" "$x" "$y")"; done
done
is_light_grey "$start" 400 456 mean || fail "no ball near the centre: $(colour "$start" 400 456 mean)"
for x in 330 470; do is_green "$start" "$x" 456 || fail "no course beside the ball at $x: $(colour "$start" "$x" 456)"; done
# the first eight stroke markers, left of the putter's head, 21.7 pixels apart on row 561,
# with the course above them
for i in 0 1 2 3 4 5 6 7; do
    x=$((38 + i * 217 / 10))
    is_grey "$start" "$x" 561 || fail "no stroke marker $i at ($x, 561): $(colour "$start" "$x" 561)"
    is_green "$start" "$x" 540 || fail "no course above marker $i: $(colour "$start" "$x" 540)"
done

turned="$shots/turned.png"
press Left 4
shoot_when_still "$turned"
changed=$(lower_change "$start" "$turned")
[ "$changed" -gt 100000 ] || fail "the left arrow did not turn the view ($changed pixels changed)"
is_light_grey "$turned" 400 456 mean || fail "the ball left the centre when the view turned"

near=$(light_pixels "$turned")
press Down 3
shoot_when_still "$shots/zoomed_out.png"
far=$(light_pixels "$shots/zoomed_out.png")
[ "$far" -lt $((near * 7 / 10)) ] || fail "down did not zoom out: $near light pixels before, $far after"
press Up 3
shoot_when_still "$shots/zoomed_in.png"
back=$(light_pixels "$shots/zoomed_in.png")
[ "$back" -gt $((near * 97 / 100)) ] && [ "$back" -lt $((near * 103 / 100)) ] ||
    fail "up did not zoom back in: $near light pixels at first, $back now"
echo "render: ok"
