# The game installed in a prefix of one's own, in the layout the build was configured for
# ($PELMORA_BINDIR, $PELMORA_CUE_DIR): binary, cues, menu entry, icons and manual in their
# places and nowhere else, and the game started from another folder plays its installed cues.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
prefix="$E2E_WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

binary="$prefix/$PELMORA_BINDIR/pelmora"
cues="$prefix/$PELMORA_CUE_DIR"
[ -x "$binary" ] || fail "no $PELMORA_BINDIR/pelmora"
for cue in putthit wall beep3 water crank bad levcomp; do
    cmp -s "$cues/$cue.wav" "$BUILD_CUES/$cue.wav" || fail "$cue.wav is not installed"
done
[ "$(find "$prefix" -name pelmora -type f)" = "$binary" ] || fail "the game is installed elsewhere too"
[ "$(find "$prefix" -name putthit.wav)" = "$cues/putthit.wav" ] || fail "the cues are installed elsewhere too"
desktop="$prefix/share/applications/pelmora.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=pelmora --in-window' "$desktop" || fail "the desktop entry does not start the game in its window"
grep -qx 'Terminal=false' "$desktop" || fail "the desktop entry asks for a terminal"
for path in share/icons/hicolor/256x256/apps/pelmora.png share/man/man6/pelmora.6.gz share/doc/pelmora/copyright; do
    [ -f "$prefix/$path" ] || fail "no $path"
done

start_xvfb
expect_installed_cues_heard "$binary" "$cues"
echo "install: ok"
