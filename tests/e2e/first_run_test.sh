# The first run as a new player meets it: --version; and when the window cannot open, a
# plain message on stderr, exit code 2, and nothing of the intro nor a recording begun. The
# headless runs need no display at all.
. "$E2E_LIB"

printf 'pelmora %s\n' "$PELMORA_VERSION" >"$E2E_WORK/version.txt"
expect_run 0 "$E2E_WORK/version.txt" "$PELMORA" --version
"$PELMORA" --help | grep -q -- "--help | --version" || fail "the usage text does not name --version"

# A display number no server has: neither its socket nor its lock exists.
free=1999
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

start_xvfb -extension GLX   # a display without OpenGL
no_gl=$DISPLAY
unset DISPLAY

# what | the message's words | the display | the game's options
while IFS='|' read -r what words display options; do
    log="$E2E_WORK/$free.log"
    set +e
    case "$display" in
        unset) ;;
        empty) export DISPLAY= ;;
        *) export DISPLAY="$display" ;;
    esac
    # the intro's keys are there to be read: were the intro shown, it would end and print
    printf 'ab' | "$PELMORA" $options --record "$log" >"$E2E_WORK/out" 2>"$E2E_WORK/err"
    code=$?
    set -e
    [ "$code" = 2 ] || { cat "$E2E_WORK/err" >&2; fail "$what: exit code $code, not 2"; }
    [ ! -s "$E2E_WORK/out" ] || fail "$what: the console showed $(cat "$E2E_WORK/out")"
    grep -qF "$words" "$E2E_WORK/err" || { cat "$E2E_WORK/err" >&2; fail "$what: the message lacks '$words'"; }
    grep -qF "pelmora --demo --headless" "$E2E_WORK/err" || fail "$what: the message offers no way out"
    [ ! -e "$log" ] || fail "$what: a recording was begun"
    unset DISPLAY
done <<CASES
no DISPLAY|DISPLAY is not set|unset|
an empty DISPLAY|DISPLAY is not set|empty|
a DISPLAY with no server|cannot open the display ':$free'|:$free|
-display naming no server|cannot open the display ':$free'|unset|-display :$free
the demo in a window with no server|cannot open the display ':$free'|:$free|--demo
a display without OpenGL|the display '$no_gl' gives the game no OpenGL context|$no_gl|
CASES

# The check keeps its connection until the toolkit has its own: an X server left without
# clients resets, and this one ends then, taking the game's window with it. The check comes
# before the intro, whose keys come a second later; nothing else connects meanwhile.
start_xvfb -terminate
{ sleep 1; printf 'ab'; } | "$PELMORA" >"$E2E_WORK/out" 2>"$E2E_WORK/err" &
game=$!
remember_pid "$game"
i=0
until grep -q "GAME STARTED!" "$E2E_WORK/out"; do
    i=$((i + 1)); [ $i -gt 1200 ] && fail "the intro did not end"   # two minutes: a sanitizer build on a busy machine
    sleep 0.1
done
# the game itself must be there still: an ended server's number may soon be another's
wait_for_window "^P E L M O R A \\(demo\\) - " 120 >/dev/null && kill -0 "$game" 2>/dev/null ||
    { cat "$E2E_WORK/err" >&2; fail "no window on a display that ends with its last client"; }
unset DISPLAY

# Without any display: the headless demo wins, and its recording replays headless.
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record "$E2E_WORK/demo.log"
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --replay "$E2E_WORK/demo.log" --headless
echo "first run: ok"
