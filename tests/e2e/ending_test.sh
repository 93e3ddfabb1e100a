# The game's ending in the window, during its pause: a win (the demo's recording) and a loss
# in the hole (lost_game's), each replayed in the window and shot about five times a second
# from its last stroke until the process ends. The ending's own gold letters stand across the middle of the window
# for the pause, over the course, and in no picture before it; then the game ends as it always
# has, its text on the console and exit code 1. Escape or closing the window during the
# pause cuts it short.
. "$E2E_LIB"
. "$(dirname "$0")/console.sh"
shots_kept="$BUILD_DIR/e2e"
mkdir -p "$shots_kept"

"$PELMORA" --demo --headless --record "$E2E_WORK/won.log" >/dev/null || true
"$LOST_GAME" "$E2E_WORK/lost.log" || fail "lost_game found no game lost in the hole"
cp "$E2E_WORK/win.txt" "$E2E_WORK/won.txt"
printf 'YOU LOSE (You have to get all three coins first!).  Try again\n' >"$E2E_WORK/lost.txt"
start_xvfb
# The sanitizer build: Mesa's software driver leaves its window buffers behind at every
# windowed exit, unloaded before LeakSanitizer looks, and the report would fill stderr.
game_command="env ASAN_OPTIONS=detect_leaks=0 $PELMORA"

# The letters' exact colour: nothing on the course is drawn in it.
gold='rgb(255,204,51)'
only_gold() { image=$1; shift; convert "$image" -fill black +opaque "$gold" -fill white -opaque "$gold" "$@"; }
gold_pixels() { only_gold "$1" -format '%[fx:round(mean*w*h)]' info:; }
gold_box() { only_gold "$1" -format '%@' info: | tr 'x+' '  '; }   # width height left top
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# A shot of the window into $1. import holds the X server while it waits for the window, which
# a game closing its window at that moment waits for in turn: cut short after 5 s, it lets go.
shot() { timeout 5 import -window "$window" "$1" 2>/dev/null || { rm -f "$1"; return 1; }; }

# Waits until the game's frame log $2 reaches the step of recording $1's last input.
wait_for_last_input() {
    code=0
    wait_for_step "$2" "$(tail -n 1 "$1" | cut -d' ' -f1)" || code=$?
    [ $code != 1 ] || fail "$1: the replay stopped at step $reached"
    [ $code != 2 ] || fail "$1: the replay ended before its last input"
}

# Replays log $1 in the window, shooting it from the step of its last input, by its frame
# log, until the game ends: each shot holds the X server, and on a busy machine shots all
# along would slow the game to a crawl. Shot i is $E2E_WORK/$1-i.png with its time in
# $E2E_WORK/$1.times. The first shot showing the ending and the one before it are kept in
# $BUILD_DIR/e2e.
shoot_replay() {
    frames="$E2E_WORK/$1.frames"
    start_game_without_keys env PELMORA_FRAME_LOG="$frames" $game_command --replay "$E2E_WORK/$1.log" \
        -geometry 800x600+0+0 >"$E2E_WORK/$1.out" 2>"$E2E_WORK/$1.err"
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "$1: no game window"
    wait_for_last_input "$E2E_WORK/$1.log" "$frames"
    shots=0
    : >"$E2E_WORK/$1.times"
    while is_running "$game"; do
        shots=$((shots + 1))
        [ $shots -gt 1500 ] && fail "$1: the replay did not end"
        shot "$E2E_WORK/$1-$shots.png" || true
        echo "$shots $(now_ms)" >>"$E2E_WORK/$1.times"
        sleep 0.2
    done
    code=0
    wait "$game" || code=$?
    [ "$code" = 1 ] || fail "$1: the game ended with $code, not 1"
    cmp -s "$E2E_WORK/$1.out" "$E2E_WORK/$1.txt" || { cat "$E2E_WORK/$1.out" >&2; fail "$1: the console showed otherwise"; }
    expect_no_errors "$E2E_WORK/$1.err" "$1: something was written to stderr"
}

# ending | least width of its letters
while read -r ending width; do
    tries=0
    while :; do
        tries=$((tries + 1))
        shoot_replay "$ending"
        first=""; last=""; i=0
        while [ $i -lt $shots ]; do
            i=$((i + 1))
            [ -f "$E2E_WORK/$ending-$i.png" ] || continue
            if [ "$(gold_pixels "$E2E_WORK/$ending-$i.png")" -gt 0 ]; then
                [ -n "$first" ] || first=$i
                last=$i
            elif [ -n "$first" ]; then
                fail "$ending: shot $i, after the ending had been shown, shows it no more"
            fi
    done
        [ -n "$first" ] || fail "$ending: no picture shows the ending"
        before=$((first - 1))
        [ -f "$E2E_WORK/$ending-$before.png" ] || fail "$ending: no picture just before the ending"
        shown=$(( $(awk -v i=$last '$1 == i { print $2 }' "$E2E_WORK/$ending.times") -
                  $(awk -v i=$first '$1 == i { print $2 }' "$E2E_WORK/$ending.times") ))
        # How long the pause is in view depends on how fast the screenshots come on a busy
        # machine; that it stays is what counts: shown on two pictures or more, never gone between.
        # Shots around the one that shows it more than 4 s apart leave no room in the 4 s pause
        # for another: the game is played again.
        if [ "$last" -eq "$first" ]; then
            spacing=$(awk -v i=$first '$1 == i - 1 { a = $2 } $1 == i + 1 { b = $2 } END { print (b == "" ? 999999 : b - a) }' "$E2E_WORK/$ending.times")
            [ "$spacing" -gt 4000 ] && [ $tries -lt 3 ] && continue
            fail "$ending: only one picture shows the ending"
        fi
        break
    done
    echo "$ending: in view on pictures $first to $last, over $shown ms"
    set -- $(gold_box "$E2E_WORK/$ending-$first.png")
    [ "$1" -ge "$width" ] || fail "$ending: the letters are $1 pixels wide, not at least $width"
    [ "$2" -ge 15 ] || fail "$ending: the letters are only $2 pixels high"
    [ "$4" -ge 200 ] && [ $(($4 + $2)) -le 400 ] || fail "$ending: the letters are not across the middle ($*)"
    cp "$E2E_WORK/$ending-$before.png" "$shots_kept/$ending-before.png"
    cp "$E2E_WORK/$ending-$first.png" "$shots_kept/$ending-shown.png"
done <<ENDINGS
won 450
lost 650
ENDINGS

# Escape, or closing the window, while the ending is shown: the pause ends at once, and the
# game ends as it would have. The pause began after the last shot without the ending was
# taken, at $before: left to its 4 s it would last past $before + 4000. When the shots came
# too slowly to tell (a busy machine), the game is played again, up to three times.
for way in escape close; do
    tries=0
    while :; do
        tries=$((tries + 1))
        frames="$E2E_WORK/cut.frames"
        rm -f "$frames"   # a try's frames, not the last try's
        start_game_without_keys env PELMORA_FRAME_LOG="$frames" $game_command --replay "$E2E_WORK/won.log" \
            -geometry 800x600+0+0 >"$E2E_WORK/cut.out" 2>&1
        window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "$way: no game window to cut the pause in"
        wait_for_last_input "$E2E_WORK/won.log" "$frames"
        i=0
        before=$(now_ms)
        until at=$(now_ms) && shot "$E2E_WORK/cut.png" && [ "$(gold_pixels "$E2E_WORK/cut.png")" -gt 0 ]; do
            before=$at
            i=$((i + 1)); [ $i -gt 3000 ] && fail "$way: the win was never shown"   # the replay plays slowly on a busy machine
            sleep 0.1
        done
        pressed=$(now_ms)
        case $way in
            escape) xdotool key --window "$window" Escape 2>/dev/null || true ;;   # it may complain of the focus, but sends it
            close) gone=0; "$CLOSE_WINDOW" "$window" 2>/dev/null || gone=1 ;;
        esac
        code=0
        wait "$game" || code=$?
        ended=$(now_ms)
        if [ "$way" = close ] && [ $gone = 1 ]; then
            # The window had already gone: the pause, begun after $before, must then have run
            # its 4 s before the close was asked for, or it was cut short by itself.
            [ "$pressed" -ge $((before + 4000)) ] || fail "close: the window was gone $((pressed - before)) ms after the last shot before the ending"
            [ $tries -lt 3 ] && continue
            fail "close: three times the window was gone before it could be asked to close"
        fi
        [ "$code" = 1 ] || fail "$way during the pause ended the game with $code, not 1"
        cmp -s "$E2E_WORK/cut.out" "$E2E_WORK/win.txt" || { cat "$E2E_WORK/cut.out" >&2; fail "$way during the pause: the console showed otherwise"; }
        [ "$ended" -lt $((before + 4000)) ] && break
        # the shots took more than 2 s of the pause: too late to tell a cut pause from a whole one
        [ $((pressed - before)) -gt 2000 ] && [ $tries -lt 3 ] && continue
        fail "$way during the pause: the game ended $((ended - before)) ms after the last shot before the ending"
    done
done
echo "ending: ok"
