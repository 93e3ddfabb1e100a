# While a replay plays in the window the player's own swings are ignored; once a recording
# has run out (here a log cut off after its first event) the player strokes as usual.
# The putter's click, recorded by SDL's disk driver, tells whether a stroke was played.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
start_xvfb
enter_folder_with_cues

# Starts a windowed replay of log $1 with its sound recorded to $2 and its frame log in
# $frames; the pid is in $game.
replay_in_window() {
    frames="$2.frames"
    start_game_without_keys env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" PELMORA_FRAME_LOG="$frames" \
        "$PELMORA" --replay "$1" >"$E2E_WORK/out" 2>&1
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no replay window"
    wait_for_rest "$frames" true || fail "the ball did not settle on the tee"
}

# A far-off event keeps the replay going for hours: swings meanwhile must not strike.
printf 'pelmora-input 2\n2000000 key 100 0 0 |\n' >"$E2E_WORK/long.log"
replay_in_window "$E2E_WORK/long.log" "$E2E_WORK/long.raw"
since=$(wc -l <"$frames")
for i in 1 2 3; do
    swing "$window"
    wait_for_frames "$frames" 10 || fail "the replay stopped drawing"
done
# The swings' frames are drawn; a click struck by them would be mixed by now.
wait_for_frames "$frames" 20 && kill -0 "$game" 2>/dev/null || fail "the replay ended early"
tail -n +$((since + 1)) "$frames" | awk '$5 != 1 { moved = 1 } END { exit moved }' || fail "the player's swing moved the ball during a replay"
if [ -s "$E2E_WORK/long.raw" ] && "$FIND_CUE" "$E2E_WORK/long.raw" "$BUILD_CUES/putthit.wav" 0.1 2>/dev/null; then
    fail "the player's swing struck the ball during a replay"
fi
stop_game

# A log cut off in its second line plays its one event, then hands over to the player.
printf 'pelmora-input 2\n3 key 102 0 0 |\n40 motion 4' >"$E2E_WORK/cut.log"
replay_in_window "$E2E_WORK/cut.log" "$E2E_WORK/cut.raw"
strike_until_heard "$window" "$E2E_WORK/cut.raw" "$BUILD_CUES/putthit.wav" 0.1 "$frames" ||
    fail "the player could not strike once the recording had run out"
echo "replay control: ok"
