# Leaving the game in the window, started on a terminal as a player does: Escape, and the
# window closed from its frame. Each ends the process at once with exit code 0 (the player
# chose to stop; 1 stays the game's endings), the terminal as it was found, and a complete
# recording: every line whole, replaying headless to the very strokes the map drawn at the
# moment of leaving shows.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
. "$(dirname "$0")/console.sh"
start_xvfb

# Mesa's software driver leaves its window buffers behind at every windowed exit, unloaded
# before LeakSanitizer looks: the sanitizer build would turn the exit code 0 into another.
for way in escape close; do
    frames="$E2E_WORK/$way.frames"
    start_on_terminal env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy PELMORA_FRAME_LOG="$frames" "$PELMORA" \
        --record "$E2E_WORK/$way.log" --map "$E2E_WORK/$way.svg" -geometry 800x600+0+0
    wait_for_text "Press any key to continue..." 1
    type_keys a
    wait_for_text "Press any key to start..." 1
    type_keys b
    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "$way: no game window"
    strike "$window" "$frames" || fail "$way: the stroke was not struck"
    wait_for_rest "$frames" true || fail "$way: the stroke did not end"   # water's penalty and all
    case $way in
        escape) xdotool key --window "$window" Escape 2>/dev/null || true ;;   # it may complain of the focus, but sends it
        close) "$CLOSE_WINDOW" "$window" || fail "could not ask the window to close" ;;
    esac
    expect_terminal_end 60 0
    console_text >"$E2E_WORK/$way.console"
    expect_quiet_after_start "$E2E_WORK/$way.console"

    [ "$(tail -c 1 "$E2E_WORK/$way.log" | od -An -c | tr -d ' ')" = '\n' ] || fail "$way: the recording's last line is cut"
    "$PELMORA" --replay "$E2E_WORK/$way.log" --headless --map "$E2E_WORK/$way-replayed.svg" >"$E2E_WORK/$way.out" ||
        fail "$way: the recording did not replay to its end"
    grep -q "^replay ended: strokes [12], coins [0-3], ball " "$E2E_WORK/$way.out" ||
        { cat "$E2E_WORK/$way.out" >&2; fail "$way: the recording replayed otherwise"; }
    grep 'fill:none;stroke-width:3;' "$E2E_WORK/$way.svg" >"$E2E_WORK/$way.paths" || fail "$way: the map shows no stroke"
    grep 'fill:none;stroke-width:3;' "$E2E_WORK/$way-replayed.svg" | cmp -s - "$E2E_WORK/$way.paths" ||
        fail "$way: the replay's strokes differ from the game's when it was left"
done
echo "leaving: ok"
