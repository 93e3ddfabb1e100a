# Racing a recorded game with --ghost, with the real binary. Headless and in the window, the
# ending's words are followed by the comparison of the two games, and a win shows it under
# its text; in the window the ghost's ball stands where its first stroke left it, translucent
# pale blue over the course, its row of strokes under the player's, and the player's ball is
# as it is without a ghost. A ghost's log that cannot be read is refused as a replay's is.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/console.sh"
data=$(dirname "$0")/data
shots_kept="$BUILD_DIR/e2e"
mkdir -p "$shots_kept"

"$PELMORA" --demo --headless --record "$E2E_WORK/demo.log" >/dev/null || true
printf '\n\nYou'"'"'ve hit twenty strokes without getting the ball in.\nGAME OVER\n\n' >"$E2E_WORK/game_over.txt"
{ cat "$E2E_WORK/game_over.txt"; echo "You: 21 strokes, out of strokes. Ghost: 4 strokes, won."; } >"$E2E_WORK/race.txt"
{ cat "$E2E_WORK/game_over.txt"; echo "You: 21 strokes, out of strokes. Ghost: 21 strokes, out of strokes."; } >"$E2E_WORK/even.txt"

# Headless, the comparison follows the replay's own ending.
expect_run 1 "$E2E_WORK/race.txt" "$PELMORA" --replay "$data/scripted_game.log" --ghost "$E2E_WORK/demo.log" --headless
expect_no_errors "$E2E_WORK/err" "the headless race wrote to stderr"
expect_run 1 "$E2E_WORK/even.txt" "$PELMORA" --replay "$data/scripted_game.log" --ghost "$data/scripted_game.log" --headless
expect_no_errors "$E2E_WORK/err" "racing a game against itself wrote to stderr"

# A ghost's log that cannot be read: refused before the game looks for a display (there is
# none yet), with the words a replay of the same file is refused with.
printf 'pelmora-input 2\n0 motion 1 2 |\n5 motion 1 |\n' >"$E2E_WORK/bad.log"
mkdir "$E2E_WORK/folder.log"
for log in "$E2E_WORK/missing.log" "$E2E_WORK/bad.log" "$E2E_WORK/folder.log"; do
    for headless in --headless ""; do
        expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --replay "$log" $headless
        mv "$E2E_WORK/err" "$E2E_WORK/replay.err"
        [ -s "$E2E_WORK/replay.err" ] || fail "no message for replaying $log"
        expect_run 2 "$E2E_WORK/empty.txt" "$PELMORA" --replay "$data/scripted_game.log" --ghost "$log" $headless
        cmp -s "$E2E_WORK/err" "$E2E_WORK/replay.err" ||
            { cat "$E2E_WORK/err" >&2; fail "--ghost $log $headless: not refused as the replay is: $(cat "$E2E_WORK/replay.err")"; }
    done
done

start_xvfb
game_command="env ASAN_OPTIONS=detect_leaks=0 $PELMORA"

# A first stroke from the tee into the water (three turns left, then the scripted game's
# swing), which puts the player's ball back on the tee; long after the ghost's first stroke,
# the demo's, has come to rest up the course, twelve turns right bring it into view.
turn_step=2000
{
    echo "pelmora-input 2"
    for i in 1 2 3; do echo "141 key 100 0 0 |"; done
    echo "141 button 2 0 400 300 | 2030000"
    echo "141 motion 400 320 | 2030050"
    echo "141 motion 400 250 | 2030150"
    for i in 1 2 3 4 5 6 7 8 9 10 11 12; do echo "$turn_step key 102 0 0 |"; done
} >"$E2E_WORK/into_the_water.log"

# Shoots into $1 until the left of the lower half is the same in two pictures five drawn
# frames apart: the camera has closed in on the resting ball (a block moves on the right for
# ever).
shoot_when_left_still() {
    shoot "$E2E_WORK/previous.png"
    i=0
    while :; do
        five_frames_on
        shoot "$1"
        convert "$1" -crop 600x300+0+300 +repage "$E2E_WORK/a.png"
        convert "$E2E_WORK/previous.png" -crop 600x300+0+300 +repage "$E2E_WORK/b.png"
        changed=$(compare -metric AE "$E2E_WORK/a.png" "$E2E_WORK/b.png" null: 2>&1 || true)
        [ "$changed" = 0 ] && return 0
        i=$((i + 1)); [ $i -gt 240 ] && fail "the picture never settled ($changed pixels still changing)"   # as in pictures.sh
        cp "$1" "$E2E_WORK/previous.png"
    done
}

# The water stroke's recording in the window, with the options given, shot into $1 once its
# turns are taken and the picture is still.
shoot_after_the_turns() {
    shot=$1; shift
    frames="$E2E_WORK/frames.$(basename "$shot" .png)"
    start_game_without_keys env PELMORA_FRAME_LOG="$frames" $game_command --replay "$E2E_WORK/into_the_water.log" "$@" \
        -geometry 800x600+0+0 >/dev/null 2>"$E2E_WORK/shot.err"
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no game window for $shot"
    code=0
    wait_for_step "$frames" $((turn_step + 1)) || code=$?
    [ $code != 1 ] || fail "the game stopped at step $reached on its way to $turn_step for $shot"
    [ $code != 2 ] || fail "the game ended before step $turn_step"
    shoot_when_left_still "$shot"
    stop_game
    expect_no_errors "$E2E_WORK/shot.err" "the game wrote to stderr for $shot"
}

plain="$shots_kept/ghost-without.png"
raced="$shots_kept/ghost-with.png"
shoot_after_the_turns "$plain"
shoot_after_the_turns "$raced" --ghost "$E2E_WORK/demo.log"

# The player's ball near the centre, as it is without a ghost (its lower edge meets the rows).
is_light_grey "$raced" 400 456 mean || fail "no ball near the centre: $(colour "$raced" 400 456 mean)"
convert "$raced" -crop 60x60+370+420 +repage "$E2E_WORK/a.png"
convert "$plain" -crop 60x60+370+420 +repage "$E2E_WORK/b.png"
changed=$(compare -metric AE "$E2E_WORK/a.png" "$E2E_WORK/b.png" null: 2>&1 || true)
[ "$changed" = 0 ] || fail "the ghost changed $changed pixels of the player's ball"

# Above the rows: the pixels that are the picture without the ghost blended, at the ghost's
# alpha of 0.55, with a lit pale blue: green over red by twice blue over green, or more where
# blue is full (what the moving objects change between the two runs is other colours).
convert "$plain" "$raced" -crop 800x440+0+0 +repage -fx '
    cr = (v.r - 0.45 * u.r) / 0.55; cg = (v.g - 0.45 * u.g) / 0.55; cb = (v.b - 0.45 * u.b) / 0.55;
    abs(v.r - u.r) + abs(v.g - u.g) + abs(v.b - u.b) > 0.06 && cr > -0.03 && cb < 1.03 &&
        cb > cr + 0.1 && cb > cg - 0.03 && cg - cr > 1.3 * (cb - cg) - 0.02' "$E2E_WORK/ghost_mask.png"
blended=$(convert "$E2E_WORK/ghost_mask.png" -format '%[fx:round(mean*w*h)]' info:)
# A ghost ball fully in sight blends some hundreds; a wall or a moving part in front of it, as
# the moment of the shot falls, may hide some of them.
[ "$blended" -ge 100 ] || fail "only $blended pixels of the ghost's blend: no ghost ball seen"
set -- $(convert "$E2E_WORK/ghost_mask.png" -format '%@' info: | tr 'x+' '  ')   # width height left top
[ "$1" -le 40 ] && [ "$2" -le 40 ] || fail "the ghost's blend is not one ball: $blended pixels over $1 x $2 at ($3, $4)"
centre_x=$(($3 + $1 / 2)); centre_y=$(($4 + $2 / 2))
[ $(((centre_x - 400) * (centre_x - 400) + (centre_y - 456) * (centre_y - 456))) -gt $((150 * 150)) ] ||
    fail "the ghost's ball at ($centre_x, $centre_y) is not away from the player's"
echo "the ghost's ball: $blended pixels around ($centre_x, $centre_y)"

# The ghost's row, 22 pixels under the player's markers: a marker for each of its 19 strokes
# left, in its pale blue (blue over green over red, however the light falls on it), where the
# picture without it shows the course; none for the stroke it has played.
for i in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18; do
    x=$((38 + i * 217 / 10))
    shown=$(colour "$raced" "$x" 582)
    set -- $shown
    [ "$3" -gt "$2" ] && [ "$2" -gt "$1" ] || fail "no ghost's pale blue marker $i at ($x, 582): $shown"
    [ "$(colour "$plain" "$x" 582)" != "$shown" ] || fail "the ghost's marker $i is there without a ghost"
done
[ "$(colour "$raced" 450 582)" = "$(colour "$plain" 450 582)" ] || fail "a marker for the ghost's played stroke"

# The scripted game raced against the demo's in the window, to its end: the comparison after
# the ending's words on the console, as headless.
start_game_without_keys $game_command --replay "$data/scripted_game.log" --ghost "$E2E_WORK/demo.log" \
    -geometry 800x600+0+0 >"$E2E_WORK/race.out" 2>"$E2E_WORK/race.err"
wait_for_window "^P E L M O R A \\(demo\\) - " 120 >/dev/null || fail "no window for the race"
code=0
wait "$game" || code=$?
[ "$code" = 1 ] || fail "the race ended with $code, not 1"
cmp -s "$E2E_WORK/race.out" "$E2E_WORK/race.txt" || { cat "$E2E_WORK/race.out" >&2; fail "the race's console showed otherwise"; }
expect_no_errors "$E2E_WORK/race.err" "the race wrote to stderr"

# The demo's game raced against the scripted one: its win is shown in the window, the
# comparison a line of the same gold letters under it; then both on the console.
gold='rgb(255,204,51)'
# The lines of gold letters in picture $1: the runs of rows holding any gold.
gold_lines() {
    convert "$1" -fill black +opaque "$gold" -fill white -opaque "$gold" -scale '1x600!' -threshold 0 \
        -depth 8 txt: | awk 'NR > 1 { lit = $0 ~ /#FFFFFF/; if (lit && !was) n++; was = lit } END { print n + 0 }'
}
printf 'Y O U   W I N !\nYou: 4 strokes, won. Ghost: 21 strokes, out of strokes.\n' >"$E2E_WORK/won_race.txt"
# In the window the ending waits for Escape, however long a busy machine takes to picture it
# (the plain command's pause may be over first).
start_game_without_keys $game_command --replay "$E2E_WORK/demo.log" --ghost "$data/scripted_game.log" --in-window \
    -geometry 800x600+0+0 >"$E2E_WORK/won_race.out" 2>"$E2E_WORK/won_race.err"
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "no window for the demo's race"
ending="$shots_kept/ghost-ending.png"
i=0
until import -window "$window" "$E2E_WORK/race.png" 2>/dev/null && [ "$(gold_lines "$E2E_WORK/race.png")" -gt 0 ]; do
    is_running "$game" || fail "the demo's race ended before its ending was seen"
    i=$((i + 1)); [ $i -gt 1500 ] && fail "the demo's race never showed its ending"
    sleep 0.2
done
cp "$E2E_WORK/race.png" "$ending"
xdotool key --window "$window" Escape 2>/dev/null || true   # it may complain of the focus, but sends it
code=0
wait "$game" || code=$?
[ "$code" = 1 ] || fail "the demo's race ended with $code, not 1"
cmp -s "$E2E_WORK/won_race.out" "$E2E_WORK/won_race.txt" ||
    { cat "$E2E_WORK/won_race.out" >&2; fail "the demo's race's console showed otherwise"; }
expect_no_errors "$E2E_WORK/won_race.err" "the demo's race wrote to stderr"
lines=$(gold_lines "$ending")
[ "$lines" = 2 ] || fail "the ending shows $lines lines of text, not the win and the comparison under it"
echo "ghost: ok"
