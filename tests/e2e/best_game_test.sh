# The player's own game in the window, played to its ending by swinging whenever the ball may
# rest: the best game kept under XDG_DATA_HOME is said after the ending, on the console, and
# the file is left as it was (a loss does not change it). Replays and the demo say nothing of it.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
start_xvfb

XDG_DATA_HOME="$E2E_WORK/data"
export XDG_DATA_HOME
mkdir -p "$XDG_DATA_HOME/pelmora"
printf 'pelmora-best 1\nstrokes 5\ndate 2026-12-01\n' >"$XDG_DATA_HOME/pelmora/best-game"
cp "$XDG_DATA_HOME/pelmora/best-game" "$E2E_WORK/best-before"

frames="$E2E_WORK/own.frames"
start_game env PELMORA_FRAME_LOG="$frames" "$PELMORA" -geometry 800x600+0+0 >"$E2E_WORK/own.out" 2>"$E2E_WORK/own.err"
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window"
# A swing each time the frame log says the ball rests, until the game ends.
i=0
while kill -0 "$game" 2>/dev/null; do
    i=$((i + 1)); [ $i -gt 120 ] && fail "the game did not end within 120 swings"
    lines=$(wc -l <"$frames" 2>/dev/null || echo 0)
    swing "$window" 2>/dev/null || true
    j=0
    # the swing is taken once the frames after it go on: at rest again, or the game ended
    until ! kill -0 "$game" 2>/dev/null ||
        tail -n +$((lines + 5)) "$frames" | awk '$5 == 1 { ok = 1 } END { exit !ok }'; do
        j=$((j + 1)); [ $j -gt 3000 ] && fail "the ball never came to rest"   # five minutes
        sleep 0.1
    done
done
wait "$game" 2>/dev/null || true
# (the sanitizer build's leak report of the graphics driver may follow on stderr)
! grep "^pelmora:" "$E2E_WORK/own.err" || fail "the game complained of the best game's file"
tail -n 1 "$E2E_WORK/own.out" | grep -qx "Your best game: 5 strokes, on 2026-12-01." ||
    fail "no best game after the ending: $(cat "$E2E_WORK/own.out")"
grep -q "GAME OVER\|YOU LOSE" "$E2E_WORK/own.out" || fail "the game did not end in a loss: $(cat "$E2E_WORK/own.out")"
cmp -s "$XDG_DATA_HOME/pelmora/best-game" "$E2E_WORK/best-before" || fail "a loss changed the best game"

# The demo's win, and its replay in the window, are not the player's: nothing is said of the
# best game, nothing kept.
rm "$XDG_DATA_HOME/pelmora/best-game"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record "$E2E_WORK/demo.log"
# timeout: ten minutes against a hang; a sanitizer build on a busy machine needs minutes
expect_run 1 "$E2E_WORK/win.txt" timeout 600 "$PELMORA" --replay "$E2E_WORK/demo.log"
[ ! -e "$XDG_DATA_HOME/pelmora/best-game" ] || fail "the demo's win was kept as the best game"
echo "best game: ok"
