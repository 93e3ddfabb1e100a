# The installed game: binary, cues and desktop entry in their places, and the game started
# from another folder plays its installed cues. To tell them from the build tree's, the
# installed click is replaced by the coin's chime, which the stroke must then play (its
# first 0.1 s: a stroke towards the water may bring the splash in before it ends).
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

[ -x "$prefix/bin/pelmora" ] || fail "no bin/pelmora"
for cue in putthit wall beep3 water crank bad levcomp; do
    cmp -s "$prefix/share/pelmora/$cue.wav" "$BUILD_CUES/$cue.wav" || fail "$cue.wav is not installed"
done
desktop="$prefix/share/applications/pelmora.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=pelmora' "$desktop" || fail "the desktop entry does not start pelmora"
grep -qx 'Terminal=true' "$desktop" || fail "the desktop entry gives the game no console"
cp "$prefix/share/pelmora/beep3.wav" "$prefix/share/pelmora/putthit.wav"

start_xvfb
mkdir "$E2E_WORK/elsewhere"
cd "$E2E_WORK/elsewhere"
recording="$E2E_WORK/recording.raw"
printf 'ab' | SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" "$prefix/bin/pelmora" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err" &
game=$!
E2E_PIDS="$E2E_PIDS $game"
window=$(wait_for_window "P E L M O R A" 20) || fail "no window from the installed game"
sleep 2
strike_until_heard "$window" "$recording" "$BUILD_CUES/beep3.wav" 0.1 || fail "the installed cue was not heard"
"$FIND_CUE" "$recording" "$BUILD_CUES/putthit.wav" 0.1 2>/dev/null && fail "the build tree's click was played"
expect_quiet_after_start "$E2E_WORK/game.out"
expect_no_errors "$E2E_WORK/game.err"
expect_ends_on_sigterm "$game"
echo "install: ok"
