# The Debian source package of this tree, built with `dpkg-buildpackage -us -uc` twice: in two
# temporary folders of different names, one after the other, with a different umask, time zone
# and locale, SOURCE_DATE_EPOCH taken from debian/changelog. With nocheck: the package's own
# check is the test suite, which runs elsewhere. The two builds' .deb files must be identical
# byte for byte (diffoscope shows how they differ if not); lintian on the .changes, source and
# binary, finds no error or warning; the binary and its debug symbols hold no path of either
# build folder. Unpacked into a root of its own, the package has every file in Debian's places
# for a game, a valid menu entry, AppStream description and manual page; the game plays the
# headless demo from there without a display, and in a window it plays the cues installed
# beside it.
. "$E2E_LIB"
. "$(dirname "$0")/stroke.sh"
. "$(dirname "$0")/pictures.sh"
. "$(dirname "$0")/in_window.sh"
source=$(cd "$(dirname "$0")/../.." && pwd)

# The tree as it is, tracked and new files alike, without what git ignores (the build folders).
export_tree() {
    mkdir -p "$1"
    git -C "$source" ls-files -z --cached --others --exclude-standard >"$E2E_WORK/files" ||
        fail "the source is not a git checkout"
    (cd "$source" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh <"$E2E_WORK/files" |
        tar --null -T - -cf -) | tar -x -C "$1"
}

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# build FOLDER UMASK TZ LOCALE: the source and binary packages, in FOLDER/pelmora.
build() {
    export_tree "$1/pelmora"
    (cd "$1/pelmora" && umask "$2" &&
        TZ=$3 LC_ALL=$4 DEB_BUILD_OPTIONS="nocheck parallel=4" DEB_BUILD_PROFILES=nocheck \
        dpkg-buildpackage -us -uc >"$1/build.log" 2>&1) ||
        { tail -n 40 "$1/build.log" >&2; fail "dpkg-buildpackage failed in $1"; }
}
first="$E2E_WORK/first"
second="$E2E_WORK/a/much/longer/second/folder"
build "$first" 022 UTC C.UTF-8
build "$second" 002 Asia/Kathmandu C

arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
changes="$first/pelmora_${version}_$arch.changes"
debs=$(sed -n 's/^ [0-9a-f]\{32\} [0-9]* [a-z]* [a-z]* \(.*\.deb\)$/\1/p' "$changes")
[ -n "$debs" ] || fail "the .changes names no .deb"
for deb in $debs; do
    [ -f "$second/$deb" ] || fail "the second build made no $deb"
    if ! cmp -s "$first/$deb" "$second/$deb"; then
        diffoscope --text - "$first/$deb" "$second/$deb" >&2 || true
        fail "$deb differs between the two builds"
    fi
done

lintian --fail-on error,warning --info --display-info --pedantic "$changes" >"$E2E_WORK/lintian.out" 2>&1 ||
    { cat "$E2E_WORK/lintian.out" >&2; fail "lintian found errors or warnings"; }

deb="$first/pelmora_${version}_$arch.deb"
root="$E2E_WORK/root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/pelmora"
# No build folder in the binary, nor in its debug symbols (whose sections are compressed).
dpkg-deb -x "$first/pelmora-dbgsym_${version}_$arch.deb" "$E2E_WORK/dbgsym"
objcopy --decompress-debug-sections "$(find "$E2E_WORK/dbgsym" -name '*.debug')" "$E2E_WORK/symbols"
for file in "$game" "$E2E_WORK/symbols"; do
    for folder in "$first" "$second" "$source"; do
        if strings -a "$file" | grep -F "$folder"; then fail "$(basename "$file") holds the path $folder"; fi
    done
done

dpkg-deb -c "$deb" >"$E2E_WORK/contents"
for path in usr/games/pelmora \
    usr/share/games/pelmora/putthit.wav usr/share/games/pelmora/wall.wav usr/share/games/pelmora/beep3.wav \
    usr/share/games/pelmora/water.wav usr/share/games/pelmora/crank.wav usr/share/games/pelmora/bad.wav \
    usr/share/games/pelmora/levcomp.wav \
    usr/share/applications/pelmora.desktop \
    usr/share/icons/hicolor/48x48/apps/pelmora.png usr/share/icons/hicolor/64x64/apps/pelmora.png \
    usr/share/icons/hicolor/128x128/apps/pelmora.png usr/share/icons/hicolor/256x256/apps/pelmora.png \
    usr/share/metainfo/golf.pelmora.pelmora.metainfo.xml \
    usr/share/man/man6/pelmora.6.gz \
    usr/share/doc/pelmora/copyright usr/share/doc/pelmora/changelog.gz; do
    awk -v path="./$path" '$6 == path && $1 ~ /^-/ { found = 1 } END { exit !found }' "$E2E_WORK/contents" ||
        fail "the package has no $path"
done
awk '$6 == "./usr/games/pelmora" && $1 == "-rwxr-xr-x" && $2 == "root/root" { found = 1 } END { exit !found }' \
    "$E2E_WORK/contents" || fail "usr/games/pelmora is not an executable of root's"
if grep -E ' \./usr/(bin|share/pelmora)/' "$E2E_WORK/contents"; then fail "the package holds the plain install's layout"; fi
cmp -s "$root/usr/share/doc/pelmora/copyright" "$source/debian/copyright" || fail "the copyright file is not debian/copyright"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libglut3.12 libsdl2-mixer-2.0-0 libx11-6; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done

desktop-file-validate "$root/usr/share/applications/pelmora.desktop" || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/golf.pelmora.pelmora.metainfo.xml" >"$E2E_WORK/appstream.out" 2>&1 ||
    { cat "$E2E_WORK/appstream.out" >&2; fail "appstreamcli validate"; }

# The manual renders without a warning, has its sections, and names every option of --help.
MANWIDTH=80 man --warnings -E UTF-8 -P cat -l "$root/usr/share/man/man6/pelmora.6.gz" \
    >"$E2E_WORK/manual" 2>"$E2E_WORK/manual.err" || fail "man -l failed"
expect_no_errors "$E2E_WORK/manual.err"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS RULES FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -qx "$section" "$E2E_WORK/manual" || fail "the manual has no $section"
done
for option in $("$game" --help | grep -o -- '--[a-z]*' | sort -u); do
    grep -q -- "$option" "$E2E_WORK/manual" || fail "the manual does not document $option"
done

# From the unpacked root, started elsewhere and with no display: the headless demo wins.
cd "$E2E_WORK"
expect_run 1 "$E2E_WORK/win.txt" env -u DISPLAY "$game" --demo --headless
expect_no_errors "$E2E_WORK/err"
cd - >/dev/null

start_xvfb
expect_installed_cues_heard "$game" "$root/usr/share/games/pelmora"

# The menu entry's command with no terminal, as its Terminal=false runs it, the package's
# games folder on the PATH as on a player's: the intro in the window, a game played to the
# stroke limit, its ending in view while it waits, then Escape quits with its 1.
start_window_manager
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/pelmora.desktop")
out="$E2E_WORK/menu.out"
start_game_without_keys env PATH="$root/usr/games:$PATH" SDL_AUDIODRIVER=dummy PELMORA_FRAME_LOG="$E2E_WORK/frames.log" \
    $command >"$out" 2>"$E2E_WORK/menu.err"
window=$(wait_for_window "^P E L M O R A \\(demo\\) - " 120) || fail "the menu entry's command opened no window"
wait_for_output "$out" "Press any key to continue..." "$game"
console_page 1 "$out" "$E2E_WORK/page1.txt"
wait_for_page "$E2E_WORK/page1.txt"
xdotool key --window "$window" x
wait_for_output "$out" "Press any key to start..." "$game"
xdotool key --window "$window" y
wait_for_output "$out" "GAME STARTED!" "$game"
play_to_the_stroke_limit "$window" "cat $out" "$E2E_WORK/frames.log" || fail "the menu entry's game never reached the stroke limit"
expect_ending_stays "$game"
press_escape "$window"
expect_exit "$game" 10 1
echo "source package: ok"
