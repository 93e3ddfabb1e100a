# The menu entry: valid, it starts the game in its window and asks for no terminal; a copy of
# it with its command pointed at this build, started by `gio launch` as a desktop starts it
# (no terminal emulator to be found on its PATH, standard input closed), reaches the window's
# first intro page, pixel for pixel in the console's words.
. "$E2E_LIB"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/in_window.sh"
entry="$(dirname "$0")/../../data/pelmora.desktop"

desktop-file-validate "$entry" >"$E2E_WORK/validate" 2>&1 || { cat "$E2E_WORK/validate" >&2; fail "the menu entry is not valid"; }
expect_no_errors "$E2E_WORK/validate" "desktop-file-validate warned"
grep -qx 'Exec=pelmora --in-window' "$entry" || fail "the menu entry does not start the game in its window"
grep -qx 'Terminal=false' "$entry" || fail "the menu entry asks for a terminal"

start_xvfb
start_window_manager
sed "s|^Exec=pelmora |Exec=$PELMORA |" "$entry" >"$E2E_WORK/pelmora.desktop"
grep -qx "Exec=$PELMORA --in-window" "$E2E_WORK/pelmora.desktop" || fail "the copy's command is not this build's"
mkdir "$E2E_WORK/nothing"   # the whole PATH: no terminal emulator, nor anything else, is found
out="$E2E_WORK/console.out"
env PATH="$E2E_WORK/nothing" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$(command -v gio)" launch "$E2E_WORK/pelmora.desktop" \
    </dev/null >"$out" 2>"$E2E_WORK/gio.err" || { cat "$E2E_WORK/gio.err" >&2; fail "gio launch failed"; }
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || { cat "$E2E_WORK/gio.err" >&2; fail "gio launch opened no game window"; }
game=$(xdotool getwindowpid "$window") || fail "the game's window names no process"
remember_pid "$game"
wait_for_output "$out" "Press any key to continue..." "$game"
console_page 1 "$out" "$E2E_WORK/page1.txt"
wait_for_page "$E2E_WORK/page1.txt"
kill "$game"
echo "desktop entry: ok"
