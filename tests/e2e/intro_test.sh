# The real binary: both intro pages exactly, then the 800 × 600 window, which stays open;
# with stdin piped ("ab") and with stdin at end of input (/dev/null).
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
here=$(dirname "$0")
start_xvfb

for input in piped closed; do
    out="$E2E_WORK/$input.out"
    if [ $input = piped ]; then
        start_game env PELMORA_FRAME_LOG="$E2E_WORK/$input.frames" "$PELMORA" >"$out" 2>"$E2E_WORK/$input.err"
    else
        start_game_without_keys env PELMORA_FRAME_LOG="$E2E_WORK/$input.frames" "$PELMORA" >"$out" 2>"$E2E_WORK/$input.err"
    fi

    window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "$input: no game window"
    title=$(xdotool getwindowname "$window")
    case "$title" in
        "P E L M O R A (demo) - Made by the Pelmora Golf team - https://pelmora.example/") ;;
        *) fail "$input: window title '$title'" ;;
    esac
    geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$geometry" = 800x600 ] || fail "$input: window is $geometry"

    # forty frames (two seconds at the game's pace) drawn, and the game still there
    wait_for_frames "$E2E_WORK/$input.frames" 40 && kill -0 "$game" 2>/dev/null || fail "$input: the game ended by itself"
    cmp "$out" "$here/intro_expected.txt" || {
        diff "$out" "$here/intro_expected.txt" >&2 || true
        fail "$input: the intro text differs"
    }
    expect_no_errors "$E2E_WORK/$input.err" "$input: something was written to stderr"
    stop_game
done
echo "intro: ok"
