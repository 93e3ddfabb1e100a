# The real binary under Xvfb, struck with the mouse once the ball has settled: the putter's
# click sounds (SDL's disk driver records it), the console shows nothing after the intro,
# and SIGTERM still ends the game. Then the same with the machine's own audio, which on a
# machine without a sound card must stay silent on the console too.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
start_xvfb
enter_folder_with_cues

recording="$E2E_WORK/recording.raw"
frames="$E2E_WORK/disk.frames"
start_game env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" PELMORA_FRAME_LOG="$frames" "$PELMORA" \
    >"$E2E_WORK/disk.out" 2>"$E2E_WORK/disk.err"
window=$(wait_for_window "P E L M O R A" 120) || fail "no game window"
strike_until_heard "$window" "$recording" "$BUILD_CUES/putthit.wav" 0.1 "$frames" || fail "no stroke was heard"
wait_for_frames "$frames" 20 && kill -0 "$game" 2>/dev/null || fail "the game ended after the stroke"
expect_quiet_after_start "$E2E_WORK/disk.out"
expect_no_errors "$E2E_WORK/disk.err"
expect_ends_on_sigterm "$game"

frames="$E2E_WORK/own.frames"
start_game env -u SDL_AUDIODRIVER PELMORA_FRAME_LOG="$frames" "$PELMORA" >"$E2E_WORK/own.out" 2>"$E2E_WORK/own.err"
window=$(wait_for_window "P E L M O R A" 120) || fail "no game window with the machine's audio"
for stroke in 1 2 3; do
    strike "$window" "$frames" || fail "stroke $stroke was not struck with the machine's audio"
done
wait_for_rest "$frames" true && kill -0 "$game" 2>/dev/null || fail "the game ended with the machine's audio"
expect_quiet_after_start "$E2E_WORK/own.out"
expect_no_errors "$E2E_WORK/own.err"
expect_ends_on_sigterm "$game"
echo "swing: ok"
