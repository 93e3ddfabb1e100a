# The window's own controls in the player's game, under a window manager that honours full
# screen: M silences every cue (the disk driver records none) and is kept in the settings
# file; P freezes the steps, the ball and the windmill, F11 fills the screen meanwhile and
# back, and P again goes on from exactly there; a minimised window holds the game still too;
# H shows the controls card in the window and hides it again. The game's recording, made with
# all of these, holds none of them and replays in the window through the same frames.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/stroke.sh"
. "$(dirname "$0")/in_window.sh"
start_xvfb
start_window_manager
enter_folder_with_cues
frames="$E2E_WORK/frames.log"
log="$E2E_WORK/played.log"
sound="$E2E_WORK/sound.raw"
settings="$XDG_CONFIG_HOME/pelmora/settings"
out="$E2E_WORK/game.out"
start_game env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" PELMORA_FRAME_LOG="$frames" \
    "$PELMORA" --record "$log" -geometry 800x600+0+0 >"$out" 2>"$E2E_WORK/err"
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window"

# The frame log's last line, and the lines after line $1.
last_frame() { tail -n 1 "$frames"; }
frames_after() { sed -n "$(($1 + 1)),\$p" "$frames"; }
# Waits until the frame log has more than $1 lines.
wait_for_frames_after() {
    i=0
    until [ "$(wc -l <"$frames")" -gt "$1" ]; do
        i=$((i + 1)); [ $i -gt 600 ] && fail "no frame was drawn after line $1"
        sleep 0.1
    done
}
# Waits until the window is $1 pixels wide and $2 high.
wait_for_size() {
    i=0
    until xwininfo -id "$window" | grep -q "Width: $1\$" && xwininfo -id "$window" | grep -q "Height: $2\$"; do
        i=$((i + 1)); [ $i -gt 100 ] && fail "the window never became $1 x $2: $(xwininfo -id "$window" | grep -E 'Width|Height')"
        sleep 0.1
    done
}
# The share of the picture's middle rows (the band PAUSED is written on) that is the band's
# black or its gold letters: all of it while the game is paused.
band_share() {
    convert "$1" -crop 800x40+0+280 +repage \
        -fx '((r<0.01 && g<0.01 && b<0.01) || (abs(r-1)<0.01 && abs(g-0.8)<0.01 && abs(b-0.2)<0.01)) ? 1 : 0' \
        -format '%[fx:round(100*mean)]' info:
}
# Waits until the band is shown (on) or gone (off).
wait_for_band() {
    i=0
    while :; do
        shoot "$E2E_WORK/band.png"
        share=$(band_share "$E2E_WORK/band.png")
        if [ "$1" = on ]; then [ "$share" -ge 97 ] && return 0; else [ "$share" -lt 50 ] && return 0; fi
        i=$((i + 1)); [ $i -gt 60 ] && fail "the band never went $1 ($share% of its rows)"
    done
}
# Waits until the picture has more gold pixels than $1 (with "fewer": fewer).
wait_for_gold() {
    i=0
    while :; do
        shoot "$E2E_WORK/gold.png"
        gold=$(gold_pixels "$E2E_WORK/gold.png")
        if [ "${2:-}" = fewer ]; then [ "$gold" -lt "$1" ] && return 0; else [ "$gold" -gt "$1" ] && return 0; fi
        i=$((i + 1)); [ $i -gt 60 ] && fail "the picture's gold pixels stayed at $gold (${2:-more} than $1 wanted)"
    done
}
# A stroke struck: swings until a frame shows the ball rolling, then waits for it to rest.
strike_and_rest() {
    tries=0
    while :; do
        wait_for_rest "$frames" true || fail "the ball never came to rest"
        lines=$(wc -l <"$frames")
        swing "$window"
        i=0
        until [ "$(wc -l <"$frames")" -ge $((lines + 8)) ]; do i=$((i + 1)); [ $i -gt 600 ] && fail "no frames after a swing"; sleep 0.05; done
        frames_after "$lines" | awk '$5 == 0 { rolled = 1 } END { exit !rolled }' && break
        tries=$((tries + 1)); [ $tries -gt 10 ] && fail "ten swings struck nothing"
    done
    wait_for_rest "$frames" true || fail "the ball never came to rest"
}

# M before any cue: a stroke and its rolling play none, and the choice is kept.
wait_for_rest "$frames" true || fail "the ball never came to rest on the tee"
xdotool key --window "$window" m
i=0
until [ "$(cat "$settings" 2>/dev/null)" = "$(printf 'pelmora-settings 1\ncues off')" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "M kept no setting: $(cat "$settings" 2>&1)"
    sleep 0.1
done
strike_and_rest
[ ! -e "$sound" ] || fail "a cue played with the cues muted"

# P: the picture says so and nothing moves, through full screen and back.
xdotool key --window "$window" p
wait_for_band on
paused=$(wc -l <"$frames")
held=$(last_frame | cut -d' ' -f2-3)
shoot "$E2E_WORK/paused.png"
xdotool key --window "$window" F11
wait_for_size 1024 768
wait_for_frames_after "$paused"
xdotool key --window "$window" F11
wait_for_size 800 600
i=0
until [ "$(frames_after "$paused" | wc -l)" -ge 2 ]; do i=$((i + 1)); [ $i -gt 300 ] && fail "no frame back in the window"; sleep 0.1; done
frames_after "$paused" | awk -v held="$held" '$2 " " $3 != held { print; bad = 1 } END { exit bad }' ||
    fail "the paused game moved on from '$held'"
# Back in the window, once the toolkit has drawn it at its size again, the picture is the one
# before: nothing has moved. The course drawn afresh after the resize may differ from its kept
# copy by a shade at a few edges (the ball or a sail one step on moves hundreds of pixels).
i=0
while :; do
    shoot "$E2E_WORK/paused_again.png"
    changed=$(compare -metric AE -fuzz 3% "$E2E_WORK/paused.png" "$E2E_WORK/paused_again.png" null: 2>&1 || true)
    [ "$changed" -le 50 ] && break
    i=$((i + 1)); [ $i -gt 50 ] && fail "the paused picture changed in $changed pixels"
done
# P again: the next frame is the next of the 13-step checkpoints, the rotor turned on by as
# many steps' turns from where it held.
resumed=$(wc -l <"$frames")
xdotool key --window "$window" p
wait_for_frames_after "$resumed"
turn=$(awk 'NR > 1 && $2 == previous + 13 { print ($3 - angle + 720) % 360; exit } { previous = $2; angle = $3 }' "$frames")
next=$(frames_after "$resumed" | awk -v held="$held" '$2 " " $3 != held { print $2 " " $3; exit }')
[ -n "$next" ] || { wait_for_frames_after "$(wc -l <"$frames")"; next=$(frames_after "$resumed" | awk -v held="$held" '$2 " " $3 != held { print $2 " " $3; exit }'); }
echo "$held $next $turn" | awk 'function signed(a) { return a > 180 ? a - 360 : a }
    { due = (int($1 / 13) + 1) * 13; exit !($3 == due && (signed(($4 - $2 + 720) % 360) - signed($5) * (due - $1) / 13)^2 < 1e-4) }' ||
    fail "the game did not go on from '$held' (next frame '$next', a frame's turn $turn)"
wait_for_band off

# Minimised for a second, the game holds still; shown again it goes on from there.
wait_for_rest "$frames" true || fail "the ball never came to rest"
xdotool windowminimize "$window"
i=0
until xwininfo -id "$window" | grep -q IsUnMapped; do i=$((i + 1)); [ $i -gt 100 ] && fail "the window was not minimised"; sleep 0.1; done
hidden=$(wc -l <"$frames")
before=$(last_frame | cut -d' ' -f2)
started=$(date +%s)
while [ $(($(date +%s) - started)) -lt 2 ]; do sleep 0.1; done   # the span it must hold still for
xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
wait_for_frames_after "$hidden"
after=$(frames_after "$hidden" | head -n 1 | cut -d' ' -f2)
[ $((after - before)) -le 13 ] || fail "the hidden game played on from step $before to $after"

# H: the controls card in the window, and in the console; H again hides it. (The course's
# yellow may hold a few pixels of the gold too.)
shoot "$E2E_WORK/no_card.png"
course_gold=$(gold_pixels "$E2E_WORK/no_card.png")
xdotool key --window "$window" h
wait_for_gold $((course_gold + 5000))
grep -q '^  P - Pause and play on' "$out" || fail "H did not print the controls"
xdotool key --window "$window" h
wait_for_gold $((course_gold + 300)) fewer

# M again: the cues play.
xdotool key --window "$window" m
i=0
until [ "$(cat "$settings")" = "$(printf 'pelmora-settings 1\ncues on')" ]; do
    i=$((i + 1)); [ $i -gt 100 ] && fail "M kept the cues off"
    sleep 0.1
done
strike_until_heard "$window" "$sound" "$BUILD_CUES/putthit.wav" 0.1 "$frames" || fail "no stroke was heard with the cues on"
wait_for_rest "$frames" true || fail "the ball never came to rest"
stop_game
expect_no_errors "$E2E_WORK/err"

# The recording holds only the game's own input: no P, M, H or F11 in it.
grep -v '^pelmora-input' "$log" | awk '$2 != "button" && $2 != "motion" { print; bad = 1 } END { exit bad }' ||
    fail "the recording holds more than the mouse's events"
"$PELMORA" --replay "$log" --headless >"$E2E_WORK/replayed.out"
strokes=$(sed -n 's/^replay ended: strokes \([0-9]*\),.*/\1/p' "$E2E_WORK/replayed.out")
[ -n "$strokes" ] && [ "$strokes" -ge 2 ] || fail "the recording replays $strokes strokes: $(cat "$E2E_WORK/replayed.out")"
# Replayed in the window at four times its pace, its frames are the live game's, step for
# step where the steps meet: the rotor, and the ball rolling or at rest. A frame next to a
# stroke may show either (the live click can come between a step and its frame; the replay
# gives it before the next step), so there the frames around it must agree instead.
replayed="$E2E_WORK/replayed_frames.log"
last=$(last_frame | cut -d' ' -f2)
start_game env SDL_AUDIODRIVER=dummy PELMORA_FRAME_LOG="$replayed" "$PELMORA" --replay "$log" -geometry 800x600+0+0 >/dev/null 2>&1
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no replay window"
xdotool key --window "$window" 4
i=0
until tail -n 1 "$replayed" 2>/dev/null | awk -v last="$last" '$2 >= last { ok = 1 } END { exit !ok }'; do
    i=$((i + 1)); [ $i -gt 3000 ] && fail "the replay never reached step $last"
    sleep 0.1
done
stop_game
awk 'NR == FNR { angle[$2] = $3; rest[$2] = $5; next }
     ($2 in angle) {
         met++
         if (angle[$2] != $3) { print "step " $2 ": the rotor at " angle[$2] " live, " $3 " replayed"; bad = 1 }
         stroke = (($2 - 13) in rest && rest[$2 - 13] != rest[$2]) || (($2 + 13) in rest && rest[$2 + 13] != rest[$2])
         if (!stroke && rest[$2] != $5) { print "step " $2 ": at rest " rest[$2] " live, " $5 " replayed"; bad = 1 }
     }
     END { if (met < 20) { print met " steps met"; bad = 1 } exit bad }' "$frames" "$replayed" ||
    fail "the replay's frames are not the live game's"
echo "window controls: ok"
