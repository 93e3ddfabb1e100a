# --wait-at-end with the player's own game, on a terminal as the menu entry runs it: played
# with hard strokes to the stroke limit, the window closes and the console asks for a key;
# Enter starts the game afresh, with the intro word for word and the very first picture a
# fresh start shows; Escape in the window then leaves that game with 0, the terminal as it
# was found.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/stroke.sh"
. "$(dirname "$0")/console.sh"
question="Press Enter to play again, or Escape or q to close."
start_xvfb
# The sanitizer build: see leaving_test.sh.
# Its frame log tells the strokes when the ball rests.
frames="$E2E_WORK/frames.log"
game_command="env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy PELMORA_FRAME_LOG=$frames $PELMORA"

# The player's own game to the stroke limit, and Enter: the intro again, word for word, then
# the first picture of a fresh start; Escape in the window leaves that game.
start_on_terminal $game_command --wait-at-end -geometry 800x600+0+0
wait_for_text "Press any key to continue..." 1
type_keys a
wait_for_text "Press any key to start..." 1
type_keys b
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 20) || fail "no game window"
shoot_when_still "$E2E_WORK/fresh.png"
play_to_the_stroke_limit "$window" console_text "$frames" || fail "sixty hard strokes did not reach the stroke limit"
wait_for_text "$question" 1
sleep 1
xdotool search --name "^P E L M O R A" >/dev/null 2>&1 && fail "the window stayed open while the console asks"
is_running "$game" || fail "the game did not wait for a key"
type_keys '\r'
wait_for_text "Press any key to continue..." 2
type_keys a
wait_for_text "Press any key to start..." 2
type_keys b
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 20) || fail "no game window after Enter"
shoot_when_still "$E2E_WORK/again.png"
changed=$(lower_change "$E2E_WORK/fresh.png" "$E2E_WORK/again.png")
[ "$changed" -eq 0 ] || fail "the new game's first picture differs from a fresh start's in $changed pixels"
xdotool key --window "$window" Escape 2>/dev/null || true   # xdotool may complain of the focus, but sends it
expect_terminal_end 10 0
console_text >"$E2E_WORK/played.txt"
sed -n '1,/GAME STARTED!$/p' "$E2E_WORK/played.txt" >"$E2E_WORK/intro1.txt"
sed -n "/^$question\$/,\$p" "$E2E_WORK/played.txt" | sed '1,2d' | sed -n '1,/GAME STARTED!$/p' >"$E2E_WORK/intro2.txt"
grep -q "Press any key to start" "$E2E_WORK/intro1.txt" && cmp -s "$E2E_WORK/intro1.txt" "$E2E_WORK/intro2.txt" ||
    { diff "$E2E_WORK/intro1.txt" "$E2E_WORK/intro2.txt" >&2; fail "the intro after Enter is not the intro of a fresh start"; }
tail -c 14 "$E2E_WORK/played.txt" | grep -qx "GAME STARTED!" || fail "the game left with Escape printed more"
echo "play again: ok"
