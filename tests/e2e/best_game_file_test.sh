# The best game's file under two games ending at the same moment, each keeping its win in a
# process of its own (keep_best_game: the game's own keeping): the better of the two is kept
# every time, and nothing else is left in the folder. Then a sparse 2 GB file in its place is
# refused in one line, unread, by a process that may not map more than 256 MB.
. "$E2E_LIB"

folder="$E2E_WORK/data/pelmora"
best="$folder/best-game"
mkfifo "$E2E_WORK/go"

# Both processes wait for the end of one pipe, which comes when the FIFO "go" is closed: they
# are let go at the same moment.
race() {
    cat "$E2E_WORK/go" | {
        exec 5<&0   # a background job's input would be /dev/null
        "$KEEP_BEST_GAME" "$best" won "$1" "$2" <&5 >"$E2E_WORK/first.out" 2>"$E2E_WORK/first.err" &
        "$KEEP_BEST_GAME" "$best" won "$3" "$4" <&5 >"$E2E_WORK/second.out" 2>"$E2E_WORK/second.err" &
        wait
    } &
    both=$!
    : >"$E2E_WORK/go"
    wait "$both"
}

round=0
while [ $round -lt 300 ]; do
    round=$((round + 1))
    rm -rf "$folder"
    mkdir -p "$folder"
    printf 'pelmora-best 1\nstrokes 9\ndate 2026-12-01\n' >"$best"
    # the better win started first in half the rounds, second in the other half
    if [ $((round % 2)) -eq 0 ]; then
        race 4 2026-12-21 6 2026-12-22
    else
        race 6 2026-12-22 4 2026-12-21
    fi
    [ ! -s "$E2E_WORK/first.err" ] && [ ! -s "$E2E_WORK/second.err" ] ||
        fail "round $round: $(cat "$E2E_WORK/first.err" "$E2E_WORK/second.err")"
    kept=$(cat "$best")
    [ "$kept" = "$(printf 'pelmora-best 1\nstrokes 4\ndate 2026-12-21')" ] || fail "round $round kept: $kept"
    [ "$(ls -A "$folder")" = "best-game" ] || fail "round $round left: $(ls -A "$folder")"
    said=$(cat "$E2E_WORK/first.out" "$E2E_WORK/second.out" | sort)
    four_first=$(printf 'A new best game: 4 strokes (the best was 9).\nYour best game: 4 strokes, on 2026-12-21.')
    six_first=$(printf 'A new best game: 4 strokes (the best was 6).\nA new best game: 6 strokes (the best was 9).')
    [ "$said" = "$four_first" ] || [ "$said" = "$six_first" ] || fail "round $round said: $said"
done
echo "300 rounds: the better win kept every time"

rm -rf "$folder"
mkdir -p "$folder"
truncate -s 2G "$best"
if [ "$PELMORA_SANITIZE" = ON ]; then
    limit=unlimited   # the sanitizer's shadow memory alone takes terabytes of addresses
else
    limit=262144      # KiB: 256 MB
fi
status=0
(ulimit -v "$limit" && exec "$KEEP_BEST_GAME" "$best" won 3 2026-12-21 </dev/null) \
    >"$E2E_WORK/large.out" 2>"$E2E_WORK/large.err" || status=$?
[ "$status" -eq 0 ] || fail "the game stopped at a 2 GB best game (exit $status): $(head -c 300 "$E2E_WORK/large.err")"
[ "$(cat "$E2E_WORK/large.err")" = "pelmora: $best: cannot read the best game (it holds more than 256 bytes)" ] ||
    fail "a 2 GB best game was told as: $(head -c 300 "$E2E_WORK/large.err")"
[ ! -s "$E2E_WORK/large.out" ] || fail "a 2 GB best game gave a best: $(cat "$E2E_WORK/large.out")"
[ "$(stat -c %s "$best")" -eq 2147483648 ] || fail "the 2 GB file was changed"
[ "$(ls -A "$folder")" = "best-game" ] || fail "the refusal left: $(ls -A "$folder")"
echo "best game file: ok"
