# The menu entry's command, as a desktop with no terminal starts it (standard input closed,
# the console a file nobody reads), the player's own game in its window: the two intro pages
# drawn there pixel for pixel in the console's words, the controls with the keys as well, the
# first closed by a key and the second by a click; a game played with hard strokes to the
# stroke limit, whose GAME OVER stays in view; Enter starts a fresh game at once, its first
# picture and first frame those of the first game, the frame log going on for it; Escape
# then leaves with 0.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/stroke.sh"
. "$(dirname "$0")/in_window.sh"
start_xvfb
start_window_manager
# The sanitizer build: see leaving_test.sh.
frames="$E2E_WORK/frames.log"
out="$E2E_WORK/console.out"
command=$(sed -n 's/^Exec=//p' "$(dirname "$0")/../../data/pelmora.desktop")
mkdir "$E2E_WORK/bin"
ln -s "$PELMORA" "$E2E_WORK/bin/pelmora"
start_game_without_keys env PATH="$E2E_WORK/bin:$PATH" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
    PELMORA_FRAME_LOG="$frames" $command >"$out" 2>"$E2E_WORK/err"
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window"

wait_for_output "$out" "Press any key to continue..." "$game"
console_page 1 "$out" "$E2E_WORK/page1.txt"
wait_for_page "$E2E_WORK/page1.txt"
[ ! -s "$frames" ] || fail "the game began before its intro"
xdotool key --window "$window" x
wait_for_output "$out" "Press any key to start..." "$game"
console_page 2 "$out" "$E2E_WORK/page2.txt"
grep -q "Space - Hold" "$E2E_WORK/page2.txt" && grep -q "^  Left and Right - Rotate the camera" "$E2E_WORK/page2.txt" ||
    fail "the controls page lacks its keys: $(cat "$E2E_WORK/page2.txt")"
wait_for_page "$E2E_WORK/page2.txt"
xdotool mousemove --window "$window" 400 300 click 1
wait_for_output "$out" "GAME STARTED!" "$game"
shoot_when_still "$E2E_WORK/fresh.png"
first_frame=$(head -n 1 "$frames")

play_to_the_stroke_limit "$window" "cat $out" "$frames" || fail "sixty hard strokes did not reach the stroke limit"
expect_ending_stays "$game"
first_game_frames=$(wc -l <"$frames")
head -n 1 "$frames" | grep -qxF "$first_frame" || fail "the frame log lost the first game's frames"

xdotool key --window "$window" Return
i=0
until [ "$(wc -l <"$frames")" -gt "$first_game_frames" ]; do
    i=$((i + 1)); [ $i -gt 300 ] && fail "Enter started no game"
    sleep 0.1
done
shoot_when_still "$E2E_WORK/again.png"
changed=$(lower_change "$E2E_WORK/fresh.png" "$E2E_WORK/again.png")
[ "$changed" -eq 0 ] || fail "the new game's first picture differs from a fresh start's in $changed pixels"
# Its first frame (clock readings aside) is the first game's: no step played, the rotor at its start.
again_frame=$(sed -n "$((first_game_frames + 1))p" "$frames")
[ "${again_frame#* }" = "${first_frame#* }" ] || fail "the new game's first frame '$again_frame' is not '$first_frame'"
[ "$(awk '$2 == 0' "$frames" | wc -l)" = 2 ] || fail "the frame log does not hold both games from their starts"

press_escape "$window"
expect_exit "$game" 10 0
[ "$(grep -c 'GAME STARTED!' "$out")" = 1 ] || fail "the intro was shown again: $(cat "$out")"
grep -qx "GAME OVER" "$out" || fail "the console did not get GAME OVER"
echo "play again: ok"
