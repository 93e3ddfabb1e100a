# The real binary under Xvfb: once the ball rests on the tee, the window shows the sky, the
# course, the ball and the stroke markers; the left arrow turns the view, down and up zoom it.
# The screenshots are kept in $BUILD_DIR/e2e.
. "$E2E_LIB"
shots="$BUILD_DIR/e2e"
mkdir -p "$shots"
start_xvfb

printf 'ab' | "$PELMORA" >"$E2E_WORK/out" 2>"$E2E_WORK/err" &
E2E_PIDS="$E2E_PIDS $!"
window=$(wait_for_window "P E L M O R A" 20) || fail "no game window"
# Without a window manager the toolkit's default place is (-1, -1), one pixel off the screen.
xdotool windowmove "$window" 0 0

shoot() { import -window "$window" "$1" || fail "no screenshot of the window"; }

# Pixels that differ between two pictures in their lower half, below the windmill, whose
# rotor never stops.
lower_change() {
    convert "$1" -crop 800x300+0+300 +repage "$E2E_WORK/a.png"
    convert "$2" -crop 800x300+0+300 +repage "$E2E_WORK/b.png"
    compare -metric AE "$E2E_WORK/a.png" "$E2E_WORK/b.png" null: 2>&1 || true
}

# Shoots into $1 until the lower halves of two pictures half a second apart agree: the ball
# rests, the camera has closed in.
shoot_when_still() {
    shoot "$E2E_WORK/previous.png"
    i=0
    while :; do
        sleep 0.5
        shoot "$1"
        changed=$(lower_change "$1" "$E2E_WORK/previous.png")
        [ "$changed" = 0 ] && return 0
        i=$((i + 1)); [ $i -gt 60 ] && fail "the picture never settled ($changed pixels still changing)"
        cp "$1" "$E2E_WORK/previous.png"
    done
}

# The colour at (x, y) as "r g b", 0 to 255; with a third argument, the mean of the 5 × 5
# pixels around it.
colour() {
    if [ $# -gt 3 ]; then
        convert "$1" -crop "5x5+$(($2 - 2))+$(($3 - 2))" +repage -scale '1x1!' \
            -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:
    else
        convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
    fi
}

is_sky() { [ "$(colour "$@")" = "0 51 255" ]; }
is_green() { set -- $(colour "$@"); [ "$2" -gt $(($1 + 40)) ] && [ "$2" -gt $(($3 + 40)) ]; }
is_grey() {
    set -- $(colour "$@")
    max=$1; min=$1
    for c in $2 $3; do [ "$c" -gt "$max" ] && max=$c; [ "$c" -lt "$min" ] && min=$c; done
    [ $((max - min)) -lt 25 ]
}
is_light_grey() { is_grey "$@" && [ "$(colour "$@" | cut -d' ' -f1)" -gt 140 ]; }

# Pixels of light grey around the ball: the ball's, and the putter's beside it.
light_pixels() {
    convert "$1" -crop 300x300+250+250 +repage -fx '(r>0.6 && g>0.6 && b>0.6 && abs(r-g)<0.1 && abs(g-b)<0.1) ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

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
