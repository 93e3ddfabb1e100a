# The game in its window (--in-window, or --wait-at-end as the menu entry once said) with a
# recording: every ending stays in view with its text for as long as it waits, the console's
# words as the plain command's; Enter starts the same recording afresh, to the same ending
# once more; Escape, or closing the window, then ends with the ending's 1. A recording or a
# map, which each new game would write over, is refused. (play_again_test.sh plays the
# player's own game in the window.)
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/in_window.sh"
data=$(dirname "$0")/data

# Refused before anything is played, no file begun, by either name.
for name in --in-window --wait-at-end; do
    for options in "--record $E2E_WORK/refused.log" "--map $E2E_WORK/refused.svg" "--demo --headless"; do
        expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" $name $options
        grep -q -- "$name cannot be used with" "$E2E_WORK/err" || { cat "$E2E_WORK/err" >&2; fail "$name $options: no reason given"; }
    done
done
expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --in-window --wait-at-end
grep -q -- "--in-window and --wait-at-end are one option" "$E2E_WORK/err" || fail "both names were taken"
[ ! -e "$E2E_WORK/refused.log" ] && [ ! -e "$E2E_WORK/refused.svg" ] || fail "a refused game began a file"

"$LOST_GAME" "$E2E_WORK/lost.log" || fail "lost_game found no game lost in the hole"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record "$E2E_WORK/won.log"
start_xvfb
start_window_manager
# The sanitizer build: see leaving_test.sh.
game_command="env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy $PELMORA"

lose='YOU LOSE (You have to get all three coins first!).  Try again'
# Each ending, in a game started with standard input closed: in view as long as it waits.
# The lost game is played again with Enter and then its window closed; the won game (shown
# at four times its pace) and the stroke limit are left with Escape.
for game_case in "lost.log|$lose|close" "won.log|Y O U   W I N !|escape" "$data/scripted_game.log|GAME OVER|escape"; do
    log=${game_case%%|*}; rest=${game_case#*|}; words=${rest%|*}; leave=${rest#*|}
    case $log in /*) ;; *) log="$E2E_WORK/$log" ;; esac
    out="$E2E_WORK/ending.out"
    start_game_without_keys $game_command --replay "$log" --in-window >"$out" 2>"$E2E_WORK/ending.err"
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window for $words"
    xdotool windowactivate --sync "$window" 2>/dev/null || true   # the keys go to it, not to the last one's
    [ "$leave" = escape ] && xdotool key --window "$window" 4
    wait_for_output "$out" "$words" "$game"
    expect_ending_stays "$game"
    if [ "$leave" = close ]; then
        xdotool key --window "$window" Return
        i=0
        until [ "$(grep -cxF -- "$words" "$out")" -ge 2 ]; do
            i=$((i + 1)); [ $i -gt 1200 ] && fail "Enter did not replay the recording to its ending again"
            sleep 0.1
        done
        expect_ending_stays "$game"
        "$CLOSE_WINDOW" "$window"
        printf '%s\n%s\n' "$lose" "$lose" | cmp -s - "$out" || { cat "$out" >&2; fail "the replays did not print their ending once each"; }
    else
        press_escape "$window"
    fi
    expect_exit "$game" 30 1
    expect_no_errors "$E2E_WORK/ending.err"
    echo "$words: stayed in view"
done
echo "wait at end: ok"
