# The putter played with keys alone in the real window, through xdotool: Space held strikes
# the ball, A and D turn the putter first, H and F1 print the controls. The game's own recording,
# replayed headless, shows the strokes and the turned aims.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
start_xvfb

# Plays one game recorded as $E2E_WORK/$1.log, its console in $1.out: the keys after $1
# (xdotool key names, "hold:KEY:SECONDS" for a held key) once the ball has settled; then
# stops the game and prints where the replayed recording leaves the ball.
play_keys() {
    log="$E2E_WORK/$1.log"
    out="$E2E_WORK/$1.out"
    frames="$E2E_WORK/$1.frames"
    shift
    start_game env SDL_AUDIODRIVER=dummy PELMORA_FRAME_LOG="$frames" "$PELMORA" --record "$log" >"$out" 2>"$E2E_WORK/err"
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window"
    xdotool windowmove "$window" 0 0
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    wait_for_rest "$frames" true || fail "the ball did not settle on the tee"
    settled=$(wc -l <"$frames")
    for key in "$@"; do
        case $key in
        hold:*)
            name=${key#hold:}; seconds=${name#*:}; name=${name%%:*}
            xdotool keydown --window "$window" "$name"
            sleep "$seconds"
            xdotool keyup --window "$window" "$name" ;;
        *) xdotool key --window "$window" "$key" ;;
        esac
        # a few frames drawn: the game has taken the key before the next one comes
        wait_for_frames "$frames" 3 || fail "the game stopped drawing"
    done
    # the last key strikes: once the ball has left the tee and come to rest, the stroke is recorded
    i=0
    until tail -n +$((settled + 1)) "$frames" | awk '$5 == 0 { moved = 1 } END { exit !moved }'; do
        i=$((i + 1)); [ $i -gt 1200 ] && fail "the keys did not strike the ball"   # a minute
        sleep 0.05
    done
    wait_for_rest "$frames" true || fail "the stroke did not end"
    stop_game
    expect_no_errors "$E2E_WORK/err"
    "$PELMORA" --replay "$log" --headless
}


# The putter's aim where the recording $1, cut after its line $2, leaves it (radians).
aim_after() {
    head -n "$2" "$1" >"$1.cut"
    "$ENDING_STATE" --replay "$1.cut" | python3 -c '
import struct, sys
for line in sys.stdin:
    name, _, bits = line.partition(" ")
    if name == "putterAngle":
        print(struct.unpack("<d", int(bits, 16).to_bytes(8, "little"))[0])'
}

# The strokes a whole recording plays.
strokes_of() { sed -n 's/^replay ended: strokes \([0-9]*\),.*/\1/p'; }

straight=$(play_keys straight hold:Left:1.5 hold:space:0.4 | strokes_of)
right=$(play_keys right d d d d d d d d h hold:space:0.4 | strokes_of)
left=$(play_keys left hold:a:0.6 F1 hold:space:1.0 | strokes_of)
echo "strokes: straight $straight, right $right, left $left"
for n in "$straight" "$right" "$left"; do
    [ -n "$n" ] && [ "$n" -ge 1 ] || fail "a game of keys did not strike the ball: $straight, $right, $left"
done
grep -q '^  Space - Hold to draw the putter back' "$E2E_WORK/right.out" ||
    fail "H did not print the controls: $(cat "$E2E_WORK/right.out")"
grep -q '^  Space - Hold to draw the putter back' "$E2E_WORK/left.out" ||
    fail "F1 did not print the controls: $(cat "$E2E_WORK/left.out")"
grep -q ' key 1 ' "$E2E_WORK/left.log" && fail "F1 went on to the camera's keys"
grep -q 'Space - Hold' "$E2E_WORK/straight.out" && fail "the controls were printed without H"

# Eight taps of D are eight rotate gestures, a held A one; the aim after them, before the
# swing, is turned to the right (less) and to the left (more) from the camera's pi / 2, by
# steps of about 1/30 radian (whole pixels of the 30-pixel handle).
[ "$(grep -c ' button 0 0 ' "$E2E_WORK/right.log")" = 8 ] && [ "$(grep -c ' button 0 1 ' "$E2E_WORK/right.log")" = 8 ] ||
    fail "eight taps of D are not eight rotate gestures: $(grep button "$E2E_WORK/right.log")"
[ "$(grep -c ' button 0 1 ' "$E2E_WORK/left.log")" = 1 ] ||
    fail "a held A was released more than once: $(grep button "$E2E_WORK/left.log")"
# A second's Space, past the display's auto-repeat delay, is one swing; the held left arrow
# still repeats as the game's arrow keys always have.
[ "$(grep -c ' button 2 0 ' "$E2E_WORK/left.log")" = 1 ] ||
    fail "a held Space was more than one swing: $(grep button "$E2E_WORK/left.log")"
[ "$(grep -c ' key 100 ' "$E2E_WORK/straight.log")" -ge 10 ] ||
    fail "a held left arrow did not repeat: $(grep -c ' key 100 ' "$E2E_WORK/straight.log") presses"
right_aim=$(aim_after "$E2E_WORK/right.log" "$(grep -n ' button 0 1 ' "$E2E_WORK/right.log" | tail -n 1 | cut -d: -f1)")
left_aim=$(aim_after "$E2E_WORK/left.log" "$(grep -n ' button 0 1 ' "$E2E_WORK/left.log" | cut -d: -f1)")
echo "aims: right $right_aim, left $left_aim"
awk -v r="$right_aim" -v l="$left_aim" 'BEGIN {
    half = 3.14159265358979 / 2
    exit !(r < half - 0.2 && r > half - 0.4 && l > half + 0.2 && l < half + 1.2)
}' || fail "the putter did not turn as the keys said: right $right_aim, left $left_aim"
echo "keys: ok"
