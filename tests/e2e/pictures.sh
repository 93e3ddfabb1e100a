# Shared by the end-to-end scripts that look at the game's window: source it after lib.sh
# and set $window to the window's id.

# Once the window is viewable: a window just shown again may not be, and a busy X server may
# refuse a picture for a moment.
shoot() {
    j=0
    until xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && import -window "$window" "$1" 2>"$E2E_WORK/import.err"; do
        j=$((j + 1)); [ $j -gt 600 ] && { cat "$E2E_WORK/import.err" >&2; fail "no screenshot of the window"; }   # a minute
        sleep 0.1
    done
}

# Pixels that differ between two pictures in their lower half, below the windmill, whose
# rotor never stops.
lower_change() {
    convert "$1" -crop 800x300+0+300 +repage "$E2E_WORK/a.png"
    convert "$2" -crop 800x300+0+300 +repage "$E2E_WORK/b.png"
    compare -metric AE "$E2E_WORK/a.png" "$E2E_WORK/b.png" null: 2>&1 || true
}

# Waits until the game's frame log $frames has five more frames than now: the next shot then
# shows frames drawn since the last, however slowly a busy machine draws them.
five_frames_on() { wait_for_frames "$frames" 5 || fail "the game drew no frames for two and a half minutes"; }

# Shoots into $1 until the lower halves of two pictures five drawn frames apart agree, to
# within $2 pixels (none if not given): the ball rests, the camera has closed in. The game
# writes its frame log to $frames.
shoot_when_still() {
    [ -n "${frames:-}" ] || fail "shoot_when_still needs the game's frame log in \$frames"
    shoot "$E2E_WORK/previous.png"
    i=0
    while :; do
        five_frames_on
        shoot "$1"
        changed=$(lower_change "$1" "$E2E_WORK/previous.png")
        [ "$changed" -le "${2:-0}" ] && return 0
        # the camera closes in for some 160 frames
        i=$((i + 1)); [ $i -gt 240 ] && fail "the picture never settled ($changed pixels still changing)"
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
