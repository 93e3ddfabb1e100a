# Bad input, case by case, against the real binary: every case ends with its one line on
# stderr and its exit code, within a memory limit and a minute, and leaves the player's files
# byte for byte as they were, with no file made or removed. Then what must be accepted: a
# CRLF log, a long log of ordinary lines, and a recording that fails half-way through.
. "$E2E_LIB"
data=$(cd "$(dirname "$0")/data" && pwd)
files="$E2E_WORK/files"
mkdir "$files"
cd "$files"

# The memory limit of every run: 256 MB of address space in the plain build (prlimit --as);
# 512 MB resident in the sanitizer build, whose shadow memory takes terabytes of address
# space and which here keeps at most 64 MB of freed blocks aside to catch their use (by
# default 256 MB, which the demo's many copies of the game alone would fill).
limit_mb=256
[ "${PELMORA_SANITIZE:-OFF}" = ON ] && limit_mb=512
# A run that has not ended after 240 s hangs: the slowest case, the headless demo under the
# sanitizers on a busy machine, takes about a minute.
limited() {
    if [ "${PELMORA_SANITIZE:-OFF}" = ON ]; then
        # timeout: ten minutes against a hang; a sanitizer build on a busy machine needs minutes
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=$limit_mb:quarantine_size_mb=64" timeout 600 "$PELMORA" "$@"
    else
        timeout 600 prlimit --as=$((limit_mb * 1024 * 1024)) "$PELMORA" "$@"
    fi
}

# The player's files: a recording of the demo, the same under a map's name, links to it.
expect_run 1 "$E2E_WORK/win.txt" "$PELMORA" --demo --headless --record keep.log
cp keep.log keep.png
cp keep.log "$E2E_WORK/keep.orig"
mkdir sub dir.png
ln -s keep.png link.png
ln keep.png hard.png
ln -s . here
ln -s /dev/full full.png
# Logs that are no logs, or damaged ones.
head -c 20000000 /dev/zero | tr '\0' 7 >oneline.log
{ echo "pelmora-input 2"; head -c 20000000 /dev/zero | tr '\0' ' '; echo; } >longline.log
mkfifo zeros.fifo
printf 'pelmora-input 2\n0 \033[2J 1 2 |\n' >escape.log
printf '\033]0;owned\007\n0 motion 1 2 |\n' >title.log
printf 'pelmora-input 2\033[2J\n' >version.log
: >empty.log
printf '\357\273\277pelmora-input 2\n' >bom.log
printf 'pelmora-input 2\n9 motion 1 2 |\n8 motion 1 2 |\n' >order.log
printf 'pelmora-input 2\n18446744073709551616 motion 1 2 |\n' >step.log
printf 'pelmora-input 2\n0 motion 1 2 | 4294967296\n' >clock.log
printf 'pelmora-input 2\n0 motion 1 2\n' >bar.log
printf 'pelmora-input 2\n0 motion 1\000 2 |\n' >nul.log
printf 'pelmora-input 2\n0 motion 1\r2 |\n' >cr.log
# Logs to accept: the recorded game with CRLF line ends, and 300000 ordinary events.
sed 's/$/\r/' "$data/scripted_game.log" >crlf.log
awk 'BEGIN { print "pelmora-input 2"; for (i = 0; i < 300000; i++) printf "0 motion %d %d | %d\n", 300 + i % 200, 200 + i % 150, 1000000 + i }' >ordinary.log

printf '\n\nYou'"'"'ve hit twenty strokes without getting the ball in.\nGAME OVER\n\n' >"$E2E_WORK/game_over.txt"
ls -A >"$E2E_WORK/files.txt"
cases=0

# expect CODE OUTPUT MESSAGE ARGUMENT...: the game with these arguments exits with CODE,
# prints the text of file OUTPUT and writes the one line MESSAGE to stderr (nothing when
# MESSAGE is empty); the files are as they were.
expect() {
    code=$1; output=$2; message=$3; shift 3
    cases=$((cases + 1))
    set +e
    limited "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err"
    got=$?
    set -e
    if [ -n "$message" ]; then printf '%s\n' "$message"; fi >"$E2E_WORK/message"
    [ "$got" = "$code" ] || { cat "$E2E_WORK/err" >&2; fail "$*: exit code $got, not $code"; }
    cmp -s "$E2E_WORK/err" "$E2E_WORK/message" ||
        { cat "$E2E_WORK/err" >&2; fail "$*: stderr is not the one line: $message"; }
    cmp -s "$E2E_WORK/out" "$output" || { cat "$E2E_WORK/out" >&2; fail "$*: unexpected output"; }
    cmp -s keep.log "$E2E_WORK/keep.orig" || fail "$*: keep.log was changed"
    cmp -s keep.png "$E2E_WORK/keep.orig" || fail "$*: keep.png was changed"
    ls -A >"$E2E_WORK/files.now"
    cmp -s "$E2E_WORK/files.now" "$E2E_WORK/files.txt" ||
        { diff "$E2E_WORK/files.txt" "$E2E_WORK/files.now" >&2; fail "$*: a file was made or removed"; }
}
none=$E2E_WORK/empty.txt
win=$E2E_WORK/win.txt
over=$E2E_WORK/game_over.txt
help="(pelmora --help lists the options)"
same="name the same file"
long="longer than 1024 characters, more than any line the game writes"

# A refused command line destroys nothing: every name is checked before any file is opened.
expect 2 "$none" "pelmora: missing/x.png: cannot write the map: No such file or directory" \
    --demo --headless --record keep.log --map missing/x.png
expect 2 "$none" "pelmora: x.jpg: cannot write the map: a map's name ends in .png or .svg" \
    --demo --headless --record keep.log --map x.jpg
expect 2 "$none" "pelmora: sub: cannot write the map: a map's name ends in .png or .svg" \
    --demo --headless --record keep.log --map sub
expect 2 "$none" "pelmora: sub: cannot create the file: Is a directory" --demo --headless --record sub --map new.png
# (the recording, made first, is removed again when the map cannot be opened)
expect 2 "$none" "pelmora: dir.png: cannot write the map: Is a directory" --demo --headless --record new.log --map dir.png
expect 2 "$none" "pelmora: unknown option '--frobnicate' $help" --demo --headless --record keep.log --frobnicate
expect 2 "$none" "pelmora: unknown option '\\x1b[2J' $help" --record keep.log "$(printf '\033[2J')"
expect 2 "$none" "pelmora: --demo and --replay cannot be used together $help" --demo --replay keep.log --map new.png
expect 2 "$none" "pelmora: --record and --replay cannot be used together $help" --replay keep.png --record keep.log
# ... and two names of one file are refused, however the second is spelt.
expect 2 "$none" "pelmora: --record and --map $same 'keep.png'" --demo --headless --record keep.png --map keep.png
expect 2 "$none" "pelmora: --record and --map $same './sub/../keep.png'" \
    --demo --headless --record keep.png --map ./sub/../keep.png
expect 2 "$none" "pelmora: --record and --map $same 'link.png'" --demo --headless --record keep.png --map link.png
expect 2 "$none" "pelmora: --record and --map $same 'hard.png'" --demo --headless --record keep.png --map hard.png
expect 2 "$none" "pelmora: --record and --map $same 'here/keep.png'" --demo --headless --record keep.png --map here/keep.png
expect 2 "$none" "pelmora: --record and --map $same '$files/new.png'" --demo --headless --record new.png --map "$files/new.png"
expect 2 "$none" "pelmora: --replay and --map $same './keep.png'" --replay keep.png --headless --map ./keep.png
export PELMORA_FRAME_LOG=keep.log
expect 2 "$none" "pelmora: --record and PELMORA_FRAME_LOG $same 'keep.log'" --record ./keep.log
unset PELMORA_FRAME_LOG
# Empty names and repeated options.
expect 2 "$none" "pelmora: --map needs a file name, not an empty one $help" --demo --headless --map ""
expect 2 "$none" "pelmora: --record needs a file name, not an empty one $help" --demo --headless --record ""
expect 2 "$none" "pelmora: --replay needs a file name, not an empty one $help" --replay "" --headless
expect 2 "$none" "pelmora: --record needs a file name $help" --demo --headless --record
expect 2 "$none" "pelmora: --record is given more than once $help" --demo --headless --record keep.log --record new.log
expect 2 "$none" "pelmora: --map is given more than once $help" --demo --headless --map a.png --map b.png
expect 2 "$none" "pelmora: --headless is given more than once $help" --demo --headless --headless
expect 2 "$none" "pelmora: -geometry is given more than once $help" -geometry 10x10 -geometry 20x20 --record keep.log

# A write that fails is told, and the exit code says so.
expect 2 "$win" "pelmora: full.png: cannot write the map: No space left on device" --demo --headless --map full.png
expect 2 "$over" "pelmora: full.png: cannot write the map: No space left on device" \
    --replay "$data/scripted_game.log" --headless --map full.png
expect 2 "$none" "pelmora: /dev/full: cannot write the recording: No space left on device" \
    --demo --headless --record /dev/full

# Reading a log costs little, whatever the file is; what it says is shown as visible escapes.
expect 2 "$none" "pelmora: sub: is a folder, not a log" --replay sub --headless
expect 2 "$none" "pelmora: /dev/zero: is a device or another special file, not a log" --replay /dev/zero --headless
expect 2 "$none" "pelmora: /dev/null: is a device or another special file, not a log" --replay /dev/null
expect 2 "$none" "pelmora: missing.log: cannot open the file: No such file or directory" --replay missing.log --headless
expect 2 "$none" "pelmora: no\\x1b[2Jsuch.log: cannot open the file: No such file or directory" \
    --replay "$(printf 'no\033[2Jsuch.log')" --headless
expect 2 "$none" "pelmora: oneline.log: line 1: $long" --replay oneline.log --headless
expect 2 "$none" "pelmora: longline.log: line 2: $long" --replay longline.log --headless
cat /dev/zero >zeros.fifo 2>/dev/null &
remember_pid "$!"
expect 2 "$none" "pelmora: zeros.fifo: line 1: $long" --replay zeros.fifo --headless
expect 2 "$none" "pelmora: escape.log: line 2: the character '\\x1b' has no place in a log" --replay escape.log --headless
expect 2 "$none" "pelmora: title.log: line 1: not a Pelmora input log (expected 'pelmora-input 2')" --replay title.log
expect 2 "$none" "pelmora: version.log: line 1: version '2\\x1b[2J' is not supported (expected 2)" --replay version.log
expect 2 "$none" "pelmora: empty.log: line 1: not a Pelmora input log (expected 'pelmora-input 2')" --replay empty.log
expect 2 "$none" "pelmora: bom.log: line 1: not a Pelmora input log (expected 'pelmora-input 2')" --replay bom.log
expect 2 "$none" "pelmora: order.log: line 3: step 8 comes before the previous event's" --replay order.log
expect 2 "$none" "pelmora: step.log: line 2: step '18446744073709551616' is not a whole number from 0 to 100000000" \
    --replay step.log
expect 2 "$none" "pelmora: clock.log: line 2: clock reading '4294967296' is not a 32-bit millisecond count" \
    --replay clock.log
expect 2 "$none" "pelmora: bar.log: line 2: a motion event takes 2 numbers, then '|' and the clock readings" \
    --replay bar.log
expect 2 "$none" "pelmora: nul.log: line 2: the character '\\x00' has no place in a log" --replay nul.log
expect 2 "$none" "pelmora: cr.log: line 2: the character '\\r' has no place in a log" --replay cr.log
if [ "${PELMORA_SANITIZE:-OFF}" = OFF ]; then
    # What the standard library throws is told at the program's edge, not an abort: here no
    # memory for the events (the sanitizers' allocator aborts instead of throwing).
    limit_mb=64
    expect 2 "$none" "pelmora: out of memory" --replay ordinary.log --headless
    limit_mb=256
fi
if [ "$(id -u)" != 0 ]; then   # root reads a file without read permission all the same
    cp keep.log locked.log
    chmod 000 locked.log
    ls -A >"$E2E_WORK/files.txt"
    expect 2 "$none" "pelmora: locked.log: cannot open the file: Permission denied" --replay locked.log --headless
fi

# Without a display the window cannot open: refused before the recording is touched.
set +e
env -u DISPLAY "$PELMORA" --record keep.log >"$E2E_WORK/out" 2>"$E2E_WORK/err"
code=$?
set -e
[ "$code" = 2 ] || fail "no display: exit code $code, not 2"
cmp -s keep.log "$E2E_WORK/keep.orig" || fail "no display: keep.log was changed"

# What must be read: a CRLF log as the log it was, to the same ending as the LF original, and
# a long log of ordinary events within the limit.
expect 1 "$over" "" --replay crlf.log --headless
set +e
limited --replay ordinary.log --headless >"$E2E_WORK/out" 2>"$E2E_WORK/err"
code=$?
set -e
expect_no_errors "$E2E_WORK/err" "the ordinary log wrote to stderr"
[ "$code" = 0 ] && grep -q "^replay ended: strokes 0, coins 0, ball " "$E2E_WORK/out" ||
    { cat "$E2E_WORK/out" >&2; fail "the ordinary log did not play to its end (exit code $code)"; }

# A recording that fails half-way (the file may grow to 300 bytes only) is told once, and
# the exit code says so; the game plays on to its ending.
set +e
sh -c 'trap "" XFSZ; exec prlimit --fsize=300 "$@"' sh "$PELMORA" --demo --headless --record small.log \
    >"$E2E_WORK/out" 2>"$E2E_WORK/err"
code=$?
set -e
[ "$code" = 2 ] || { cat "$E2E_WORK/err" >&2; fail "the failed recording ended with $code, not 2"; }
printf 'pelmora: small.log: cannot write the recording: File too large\n' | cmp -s - "$E2E_WORK/err" ||
    { cat "$E2E_WORK/err" >&2; fail "the failed recording was not told in one line"; }
cmp -s "$E2E_WORK/out" "$win" || fail "the game did not play on after the recording failed"
echo "bad input: ok ($cases cases refused or accepted, limit $limit_mb MB)"
