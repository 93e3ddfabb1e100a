# Recording and replaying with the real binary: a recorded game replays headless and in the
# window to the same ending; bad logs and bad options are refused before any window opens;
# a game recorded through the window's own callbacks replays its stroke.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
data=$(dirname "$0")/data

printf '\n\nYou'"'"'ve hit twenty strokes without getting the ball in.\nGAME OVER\n\n' >"$E2E_WORK/game_over.txt"
expect_run 1 "$E2E_WORK/game_over.txt" "$PELMORA" --replay "$data/scripted_game.log" --headless
expect_no_errors "$E2E_WORK/err" "the headless replay wrote to stderr"

expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --replay "$E2E_WORK/missing.log" --headless
grep -q "missing.log: cannot open the file" "$E2E_WORK/err" || fail "no message for a missing log"
printf 'pelmora-input 2\n0 motion 1 2 |\n5 motion 1 |\n' >"$E2E_WORK/bad.log"
expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --replay "$E2E_WORK/bad.log"
grep -q "bad.log: line 3: a motion event takes 2 numbers" "$E2E_WORK/err" || fail "no line for a bad log"
expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --frobnicate
grep -qx "pelmora: unknown option '--frobnicate' (pelmora --help lists the options)" "$E2E_WORK/err" ||
    fail "no line for an unknown option"
"$PELMORA" --help | grep -q "^Usage: pelmora" || fail "--help shows no usage"

start_xvfb

# The same recording shown in the window ends the same way, with no intro.
# (Its 25 s of play get ten minutes: a busy sanitizer build draws far fewer than 20 frames a second.)
expect_run 1 "$E2E_WORK/game_over.txt" timeout 600 "$PELMORA" --replay "$data/scripted_game.log"

# A stroke played in the window and recorded replays headless (a second stroke counted
# would be the water's penalty).
# The stroke is played once the frame log says the ball rests, and the game stopped once a
# frame shows it struck.
log="$E2E_WORK/played.log"
frames="$E2E_WORK/played.frames"
start_game env PELMORA_FRAME_LOG="$frames" "$PELMORA" --record "$log" -geometry 800x600+0+0 >"$E2E_WORK/played.out" 2>&1
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window"
strike "$window" "$frames" || fail "the stroke was not struck"
stop_game
head -n 1 "$log" | grep -qx "pelmora-input 2" || fail "the recording has no version line"
grep -q " button 2 0 400 300 | " "$log" || { cat "$log" >&2; fail "the right button was not recorded"; }
"$PELMORA" --replay "$log" --headless >"$E2E_WORK/replayed.out"
grep -q "^replay ended: strokes [12], coins [0-9], ball " "$E2E_WORK/replayed.out" ||
    { cat "$E2E_WORK/replayed.out" >&2; fail "the recorded stroke did not replay"; }
echo "replay: ok"
