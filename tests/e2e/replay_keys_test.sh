# A replay in the window shown paused, at two and four times its pace and skipped stroke by
# stroke (keys P, 1, 2, 4, N) plays the very same game as a plain replay: the same ending,
# and the same map, which follows the ball through every step of every stroke. The frame log
# shows that the keys acted: the steps each drawn frame showed, and the pause between two.
. "$E2E_LIB"
start_xvfb

expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record "$E2E_WORK/demo.log"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --replay "$E2E_WORK/demo.log" --headless --map "$E2E_WORK/plain.svg"

# Waits until the last two frames of frame log $1 are $2 steps apart: a pace key has acted.
wait_for_pace() {
    j=0
    until tail -n 2 "$1" 2>/dev/null | awk -v steps="$2" 'NR == 2 && $2 - last == steps { ok = 1 } { last = $2 } END { exit !ok }'; do
        j=$((j + 1)); [ $j -gt 3000 ] && fail "$1 never showed frames $2 steps apart"   # two and a half minutes
        sleep 0.05
    done
}

# Waits until frame log $1 has had no new frame for a second: the replay is held.
wait_for_hold() {
    j=0; still=0; drawn=-1
    while [ $still -lt 10 ]; do
        now=$(wc -l <"$1")
        if [ "$now" = "$drawn" ]; then still=$((still + 1)); else still=0; drawn=$now; fi
        j=$((j + 1)); [ $j -gt 1500 ] && fail "$1 never stopped growing"   # two and a half minutes
        sleep 0.1
    done
}

# Plays the demo's recording in the window, pressing the keys given, one every half second
# once the window shows ("sleep" waits a second instead, "pace:N" until the frames are N steps
# apart, "held" until no frame comes for a second); its map goes to $1.svg, its frame log to
# $1.frames.
replay_with_keys() {
    map=$1; shift
    start_game_without_keys env PELMORA_FRAME_LOG="$map.frames" "$PELMORA" --replay "$E2E_WORK/demo.log" \
        --map "$map.svg" >"$E2E_WORK/out" 2>"$E2E_WORK/err"
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no replay window"
    for key in "$@"; do
        case $key in
            sleep) sleep 1 ;;
            pace:*) wait_for_pace "$map.frames" "${key#pace:}" ;;
            held) wait_for_hold "$map.frames" ;;
            *) xdotool key --window "$window" "$key"; sleep 0.5 ;;
        esac
    done
    set +e
    wait "$game"
    code=$?
    set -e
    [ "$code" = 1 ] || fail "the replay with keys $* exited with $code"
    cmp -s "$E2E_WORK/out" "$E2E_WORK/win.txt" || fail "the replay with keys $* printed: $(cat "$E2E_WORK/out")"
    ! grep "^pelmora:" "$E2E_WORK/err" || fail "the replay with keys $* complained"
}

# Fails unless frame log $1 has two frames $2 steps apart, and (with $3) two frames at least
# $3 ms apart on the clock.
expect_frames() {
    awk -v steps="$2" -v gap="${3:-0}" '
        NR > 1 && $2 - last == steps { found = 1 }
        NR > 1 && $1 - clock >= gap { paused = 1 }
        { last = $2; clock = $1 }
        END { exit !(found && paused) }' "$1" || fail "$1 has no frames $2 steps (and ${3:-0} ms) apart"
}

replay_with_keys "$E2E_WORK/fast" 4
cmp -s "$E2E_WORK/plain.svg" "$E2E_WORK/fast.svg" || fail "at four times the pace the replay played another game"
expect_frames "$E2E_WORK/fast.frames" 52

# Paused for a while, a stroke skipped, at twice the pace, the next stroke skipped, back to x1.
# A busy machine may answer a key late: the pause is held for two seconds once no frame comes,
# and the next key waits until the frames show twice the pace.
replay_with_keys "$E2E_WORK/keyed" p held sleep sleep p n 2 pace:26 n 1
cmp -s "$E2E_WORK/plain.svg" "$E2E_WORK/keyed.svg" || fail "paused, skipped and sped up, the replay played another game"
expect_frames "$E2E_WORK/keyed.frames" 26 2000
expect_frames "$E2E_WORK/keyed.frames" 260
echo "replay keys: ok"
