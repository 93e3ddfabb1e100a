# The game installed in a prefix of one's own: binary, cues, menu entry, icons and manual in
# their places, and the game started from another folder plays its installed cues.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

[ -x "$prefix/bin/pelmora" ] || fail "no bin/pelmora"
for cue in putthit wall beep3 water crank bad levcomp; do
    cmp -s "$prefix/share/pelmora/$cue.wav" "$BUILD_CUES/$cue.wav" || fail "$cue.wav is not installed"
done
desktop="$prefix/share/applications/pelmora.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=pelmora --wait-at-end' "$desktop" || fail "the desktop entry does not start pelmora waiting at the end"
grep -qx 'Terminal=true' "$desktop" || fail "the desktop entry gives the game no console"
for path in share/icons/hicolor/256x256/apps/pelmora.png share/man/man6/pelmora.6.gz; do
    [ -f "$prefix/$path" ] || fail "no $path"
done
[ ! -e "$prefix/games" ] && [ ! -e "$prefix/share/games" ] || fail "Debian's games layout was installed too"

start_xvfb
expect_installed_cues_heard "$prefix/bin/pelmora" "$prefix/share/pelmora"
echo "install: ok"
