# Shared by the end-to-end scripts that play a stroke: source it after lib.sh.

FIND_CUE="$BUILD_DIR/tests/sound/find_cue"
BUILD_CUES="$BUILD_DIR/data"

# Goes into a fresh folder holding a copy of the build's cues, where the game started finds
# them as a player's own: a package's build has no build-tree lookup.
enter_folder_with_cues() {
    mkdir "$E2E_WORK/cues"
    cp "$BUILD_CUES"/*.wav "$E2E_WORK/cues"
    cd "$E2E_WORK/cues"
}

# Holds the right button over window $1 and pushes the pointer 48 pixels up in small moves:
# a stroke, once the ball rests.
swing() {
    xdotool mousemove --window "$1" 400 300 mousedown 3
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove_relative -- 0 -6
        sleep 0.02
    done
    xdotool mouseup 3
}

# Swings at window $1, each time once the game's frame log $5 says the ball rests, until the
# disk driver's recording $2 holds the cue $3 (its first $4 seconds). A swing the game took
# is heard within half a minute however busy the machine; one it missed is tried again.
strike_until_heard() {
    tries=0
    while :; do
        wait_for_rest "$5" true || return 1
        swing "$1"
        # half a minute by the clock: a sanitizer build's search of a long recording takes seconds
        heard_by=$(($(date +%s) + 30))
        while [ "$(date +%s)" -le "$heard_by" ]; do
            [ -s "$2" ] && "$FIND_CUE" "$2" "$3" "$4" 2>/dev/null && return 0
            sleep 0.1
        done
        tries=$((tries + 1))
        [ $tries -ge 20 ] && return 1
    done
}

# Once the game's frame log $2 says the ball rests, swings at window $1 and waits until a
# frame shows the ball struck (no longer at rest).
strike() {
    wait_for_rest "$2" true || return 1
    lines=$(wc -l <"$2")
    swing "$1"
    i=0
    until tail -n +$((lines + 1)) "$2" | awk '$5 == 0 { moved = 1 } END { exit !moved }'; do
        i=$((i + 1)); [ $i -gt 1200 ] && return 1   # a minute: the swing was not taken
        sleep 0.05
    done
}

# Fails unless the console output $1 ends with the intro's last words: the game printed
# nothing after "GAME STARTED!".
expect_quiet_after_start() {
    tail -c 14 "$1" >"$1.tail"
    printf 'GAME STARTED!\n' | cmp -s - "$1.tail" && [ "$(grep -c 'GAME STARTED!' "$1")" = 1 ] ||
        fail "the console showed more than the intro: $(cat "$1")"
}

# Sends SIGTERM to the game $1 and fails unless it ends within 30 seconds (a sanitizer build's
# exit on a busy machine is slow; one that ignored the signal would never end).
expect_ends_on_sigterm() {
    kill -TERM "$1"
    i=0
    while kill -0 "$1" 2>/dev/null; do
        i=$((i + 1)); [ $i -gt 300 ] && fail "the game ignored SIGTERM"
        sleep 0.1
    done
    wait "$1" 2>/dev/null || true
}

# Starts the installed game $1, whose cue folder is $2, from a folder of its own, and fails
# unless a stroke plays that folder's cues. To tell them from the build tree's, the installed
# click is replaced by the coin's chime, which the stroke must then play (its first 0.1 s: a
# stroke towards the water may bring the splash in before it ends). Needs a display.
expect_installed_cues_heard() {
    cp "$2/beep3.wav" "$2/putthit.wav"
    mkdir -p "$E2E_WORK/elsewhere"
    recording="$E2E_WORK/recording.raw"
    cd "$E2E_WORK/elsewhere"
    start_game env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" PELMORA_FRAME_LOG="$E2E_WORK/installed.frames" \
        "$1" >"$E2E_WORK/game.out" 2>"$E2E_WORK/game.err"
    cd - >/dev/null
    window=$(wait_for_window "P E L M O R A" 120) ||
        { cat "$E2E_WORK/game.err" >&2; fail "no window from the installed game"; }
    strike_until_heard "$window" "$recording" "$BUILD_CUES/beep3.wav" 0.1 "$E2E_WORK/installed.frames" ||
        fail "the installed cue was not heard"
    "$FIND_CUE" "$recording" "$BUILD_CUES/putthit.wav" 0.1 2>/dev/null && fail "the build tree's click was played"
    expect_quiet_after_start "$E2E_WORK/game.out"
    expect_no_errors "$E2E_WORK/game.err"
    expect_ends_on_sigterm "$game"
}

# A hard stroke at window $1: the putter drawn back a little and flung up. From the tee the
# ball often ends in the water, and two strokes are counted; held by the walls, it may roll on
# and count one.
hard_swing() {
    xdotool mousemove --window "$1" 400 300 mousedown 3 || return 0   # the game may have ended
    for i in 1 2 3 4 5 6; do
        xdotool mousemove_relative -- 0 8
        sleep 0.03
    done
    xdotool mousemove_relative -- 0 -150
    sleep 0.05
    xdotool mouseup 3
}

# Waits until the game's frame log $1 says the ball rests for the putter (its last line's
# fifth field), or the game's console text that command $2 prints shows "GAME OVER".
wait_for_rest() {
    i=0
    until tail -n 1 "$1" 2>/dev/null | awk '$5 == 1 { ok = 1 } END { exit !ok }'; do
        $2 | grep -qx "GAME OVER" && return 0
        i=$((i + 1)); [ $i -gt 3000 ] && return 1   # five minutes: no stroke rolls that long
        sleep 0.1
    done
}

# Hard strokes at window $1 until the console text that command $2 prints shows the stroke
# limit's "GAME OVER" (at most 60 of them). Each waits until the game's frame log $3 says the
# ball rests, however slowly a busy machine plays.
play_to_the_stroke_limit() {
    tries=0
    until $2 | grep -qx "GAME OVER"; do
        tries=$((tries + 1)); [ $tries -gt 60 ] && return 1   # a ball the walls hold may roll a while
        wait_for_rest "$3" "$2" || return 1
        $2 | grep -qx "GAME OVER" && return 0
        lines=$(wc -l <"$3")
        hard_swing "$1"
        # the swing is struck once the frames go on with the ball rolling, or missed at rest
        i=0
        until [ "$(wc -l <"$3")" -ge $((lines + 4)) ] || $2 | grep -qx "GAME OVER"; do
            i=$((i + 1)); [ $i -gt 3000 ] && return 1   # no frame for two and a half minutes
            sleep 0.05
        done
    done
}
