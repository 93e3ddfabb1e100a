# The Debian package made by CPack from this build: every file in Debian's places for a game,
# its dependencies found by dpkg-shlibdeps, lintian without errors or warnings, the menu
# entry, the AppStream description and the manual page valid; unpacked into a root of its
# own, the game plays the headless demo from there without a display, and in a window it
# plays the cues installed beside it.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
. "$(dirname "$0")/console.sh"

cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$E2E_WORK/package" >"$E2E_WORK/cpack.out" 2>&1 ||
    { cat "$E2E_WORK/cpack.out" >&2; fail "cpack failed"; }
deb="$E2E_WORK/package/pelmora_${PELMORA_VERSION}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb")"

dpkg-deb -c "$deb" >"$E2E_WORK/contents"
for path in usr/games/pelmora \
    usr/share/games/pelmora/putthit.wav usr/share/games/pelmora/wall.wav usr/share/games/pelmora/beep3.wav \
    usr/share/games/pelmora/water.wav usr/share/games/pelmora/crank.wav usr/share/games/pelmora/bad.wav \
    usr/share/games/pelmora/levcomp.wav \
    usr/share/applications/pelmora.desktop \
    usr/share/icons/hicolor/48x48/apps/pelmora.png usr/share/icons/hicolor/128x128/apps/pelmora.png \
    usr/share/icons/hicolor/256x256/apps/pelmora.png \
    usr/share/metainfo/example.pelmora.golf.metainfo.xml \
    usr/share/man/man6/pelmora.6.gz \
    usr/share/doc/pelmora/copyright usr/share/doc/pelmora/changelog.gz; do
    awk -v path="./$path" '$6 == path && $1 ~ /^-/ { found = 1 } END { exit !found }' "$E2E_WORK/contents" ||
        fail "the package has no $path"
done
awk '$6 == "./usr/games/pelmora" && $1 == "-rwxr-xr-x" && $2 == "root/root" { found = 1 } END { exit !found }' \
    "$E2E_WORK/contents" || fail "usr/games/pelmora is not an executable of root's"
if grep -E ' \./usr/(bin|share/pelmora)/' "$E2E_WORK/contents"; then fail "the package holds the plain install's layout"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libglut3.12 libsdl2-mixer-2.0-0 libx11-6; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done

lintian --fail-on error,warning "$deb" >"$E2E_WORK/lintian.out" 2>"$E2E_WORK/lintian.err" ||
    { cat "$E2E_WORK/lintian.out" "$E2E_WORK/lintian.err" >&2; fail "lintian found errors or warnings"; }

root="$E2E_WORK/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/pelmora.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.pelmora.golf.metainfo.xml" >"$E2E_WORK/appstream.out" 2>&1 ||
    { cat "$E2E_WORK/appstream.out" >&2; fail "appstreamcli validate"; }

# The manual renders without a warning, has its sections, and names every option of --help.
MANWIDTH=80 man --warnings -E UTF-8 -P cat -l "$root/usr/share/man/man6/pelmora.6.gz" \
    >"$E2E_WORK/manual" 2>"$E2E_WORK/manual.err" || fail "man -l failed"
expect_no_errors "$E2E_WORK/manual.err"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS RULES FILES "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" "$E2E_WORK/manual" || fail "the manual has no $section"
done
for option in $("$PELMORA" --help | grep -o -- '--[a-z]*' | sort -u); do
    grep -q -- "$option" "$E2E_WORK/manual" || fail "the manual does not document $option"
done

# From the unpacked root, started elsewhere and with no display: the headless demo wins.
cd "$E2E_WORK"
expect_run 1 "$E2E_WORK/win.txt" env -u DISPLAY "$root/usr/games/pelmora" --demo --headless
expect_no_errors "$E2E_WORK/err"
cd - >/dev/null

start_xvfb
expect_installed_cues_heard "$root/usr/games/pelmora" "$root/usr/share/games/pelmora"

# The menu entry's command on a terminal, as its Terminal=true runs it, the package's games
# folder on the PATH as on a player's: the intro, a game played to the stroke limit, its
# ending on the terminal, which then waits for a key until q closes it.
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/pelmora.desktop")
start_on_terminal env PATH="$root/usr/games:$PATH" SDL_AUDIODRIVER=dummy $command -geometry 800x600+0+0
wait_for_text "Press any key to continue..." 1
type_keys a
wait_for_text "Press any key to start..." 1
type_keys b
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 20) || fail "the menu entry's command opened no window"
play_to_the_stroke_limit "$window" console_text || fail "the menu entry's game never reached the stroke limit"
wait_for_text "Press Enter to play again, or Escape or q to close." 1
sleep 2
is_running "$game" || fail "the menu entry's terminal did not wait for a key"
type_keys q
expect_terminal_end 10 1
echo "package: ok"
