# --wait-at-end, as the menu entry starts the game: once the game has ended and its pause is
# over, the window closes and the console asks for a key. On a terminal: Enter starts the
# game afresh, from the intro, to the very first picture a fresh start shows, and the same
# recording replays to the same ending again; Escape in the window leaves with 0, Escape at
# the question ends as the plain command does, with 1, the terminal as it was found. On a
# pipe, q closes; with standard input closed the game ends at once. A recording or a map,
# which each new game would write over, is refused.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/stroke.sh"
. "$(dirname "$0")/console.sh"
question="Press Enter to play again, or Escape or q to close."

# Refused before anything is played, no file begun.
for options in "--record $E2E_WORK/refused.log" "--map $E2E_WORK/refused.svg" "--demo --headless"; do
    expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --wait-at-end $options
    grep -q -- "--wait-at-end cannot be used with" "$E2E_WORK/err" || { cat "$E2E_WORK/err" >&2; fail "$options: no reason given"; }
done
[ ! -e "$E2E_WORK/refused.log" ] && [ ! -e "$E2E_WORK/refused.svg" ] || fail "a refused game began a file"

"$LOST_GAME" "$E2E_WORK/lost.log" || fail "lost_game found no game lost in the hole"
start_xvfb
# The sanitizer build: see leaving_test.sh.
game_command="env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy $PELMORA"

# Closed input, and a pipe whose x is no answer and whose q closes: the plain command's
# ending, then the question, answered at once.
printf 'YOU LOSE (You have to get all three coins first!).  Try again\n\n%s\n' "$question" >"$E2E_WORK/asked.txt"
expect_run 1 "$E2E_WORK/asked.txt" timeout 120 $game_command --replay "$E2E_WORK/lost.log" --wait-at-end </dev/null
printf 'xq' >"$E2E_WORK/xq"
expect_run 1 "$E2E_WORK/asked.txt" timeout 120 $game_command --replay "$E2E_WORK/lost.log" --wait-at-end <"$E2E_WORK/xq"

# A recorded game played again: the same ending twice, then Escape at the question.
start_on_terminal $game_command --replay "$E2E_WORK/lost.log" --wait-at-end -geometry 800x600+0+0
wait_for_text "$question" 1 120
type_keys '\r'
wait_for_text "$question" 2 120
type_keys '\033'
expect_terminal_end 10 1
console_text >"$E2E_WORK/replays.txt"
printf '%s\n\n' "$question" | cat "$E2E_WORK/asked.txt" - "$E2E_WORK/asked.txt" | cmp -s - "$E2E_WORK/replays.txt" ||
    { cat "$E2E_WORK/replays.txt" >&2; fail "the recording did not replay to the same ending once more"; }

# The player's own game to the stroke limit, and Enter: the intro again, word for word, then
# the first picture of a fresh start; Escape in the window leaves that game.
start_on_terminal $game_command --wait-at-end -geometry 800x600+0+0
wait_for_text "Press any key to continue..." 1
type_keys a
wait_for_text "Press any key to start..." 1
type_keys b
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 20) || fail "no game window"
shoot_when_still "$E2E_WORK/fresh.png"
play_to_the_stroke_limit "$window" console_text || fail "thirty hard strokes did not reach the stroke limit"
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
xdotool key --window "$window" Escape
expect_terminal_end 10 0
console_text >"$E2E_WORK/played.txt"
sed -n '1,/^GAME STARTED!$/p' "$E2E_WORK/played.txt" >"$E2E_WORK/intro1.txt"
sed -n "/^$question\$/,\$p" "$E2E_WORK/played.txt" | sed '1,2d' | sed -n '1,/^GAME STARTED!$/p' >"$E2E_WORK/intro2.txt"
grep -q "Press any key to start" "$E2E_WORK/intro1.txt" && cmp -s "$E2E_WORK/intro1.txt" "$E2E_WORK/intro2.txt" ||
    { diff "$E2E_WORK/intro1.txt" "$E2E_WORK/intro2.txt" >&2; fail "the intro after Enter is not the intro of a fresh start"; }
[ "$(tail -n 1 "$E2E_WORK/played.txt")" = "GAME STARTED!" ] || fail "the game left with Escape printed more"
echo "play again: ok"
