# --wait-at-end, as the menu entry starts the game: once the game has ended and its pause is
# over, the console asks for a key. On a terminal, Enter starts the same recording afresh, to
# the same ending once more, and Escape at the question ends as the plain command does, with
# 1, the terminal as it was found. On a pipe, x is no answer and q closes; with standard input
# closed the game ends at once. A recording or a map, which each new game would write over,
# is refused. (play_again_test.sh plays the player's own game again.)
. "$E2E_LIB"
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
{ cat "$E2E_WORK/asked.txt"; echo; cat "$E2E_WORK/asked.txt"; } | cmp -s - "$E2E_WORK/replays.txt" ||
    { cat "$E2E_WORK/replays.txt" >&2; fail "the recording did not replay to the same ending once more"; }
echo "wait at end: ok"
