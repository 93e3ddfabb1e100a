# The commands in the README's and docs/'s shell blocks, as printed: every option each one
# gives is one its program knows (it is in the program's --help, or for a program of the
# system in its manual), every program of the
# project they name exists, and every headless command of the game's runs as printed (in a
# folder holding the logs the examples name, each a recording of the demo) to an ending or the
# end of its log, with nothing on stderr.
. "$E2E_LIB"
source=$(cd "$(dirname "$0")/../.." && pwd)

# Every line of every ```sh block, as "FILE<tab>LINE", its comment cut off.
for file in "$source/README.md" "$source"/docs/*.md "$source"/docs/findings/*.md; do
    awk -v name="${file#"$source"/}" '
        /^```/ { inside = ($0 == "```sh"); next }
        inside { sub(/[ \t]+#.*$/, ""); if ($0 != "") print name "\t" $0 }' "$file"
done >"$E2E_WORK/lines"
[ "$(grep -c "pelmora --" "$E2E_WORK/lines")" -gt 10 ] || fail "found too few of the game's commands in the shell blocks"

# program PATH: the file that runs for a command's first word, or nothing for a program of the
# system that is not installed. The benchmarks are built only with PELMORA_BENCHMARKS.
program() {
    case "$1" in
        pelmora) echo "$PELMORA" ;;
        build/benchmarks/*) [ ! -x "$BUILD_DIR/${1#build/}" ] || echo "$BUILD_DIR/${1#build/}" ;;
        build/*) echo "$BUILD_DIR/${1#build/}" ;;
        ./* | benchmarks/* | tools/* | scripts/*) echo "$source/${1#./}" ;;
        */* | *=*) ;;
        *) command -v "$1" || true ;;
    esac
}

# Each command of each line: quoted words emptied, xvfb-run's own part taken off (it runs the
# command after it), split at && | ; and &, without leading variables, env or sudo.
checked=0
while IFS="$(printf '\t')" read -r file line; do
    printf '%s\n' "$line" | sed "s/'[^']*'/''/g; s/\"[^\"]*\"/\"\"/g; s/xvfb-run -s \"\" //" |
        sed 's/&&/\n/g; s/[|;&]/\n/g' | while read -r command; do
        set -f
        # shellcheck disable=SC2086
        set -- $command
        set +f
        while [ $# -gt 0 ]; do
            case "$1" in
                *=* | env | sudo | /usr/bin/python3 | python3) shift ;;
                *) break ;;
            esac
        done
        [ $# -gt 0 ] || continue
        name=$1; shift
        path=$(program "$name")
        options=$(printf '%s\n' "$@" | grep -E -- '^-[A-Za-z-]' | sed 's/=.*//' || true)
        [ -n "$options" ] || continue
        if [ -z "$path" ]; then
            case "$name" in
                build/benchmarks/* | x11vnc) continue ;;   # not built here / not the project's
            esac
            fail "$file: no program $name for: $command"
        fi
        [ -x "$path" ] || fail "$file: $name is not a program: $command"
        help=$("$path" --help 2>&1 </dev/null || true)
        # A program of the system may tell its options in its manual only (apt-get does); a
        # system whose manuals were left out (a container's) cannot tell them.
        case "$path" in
            "$source"/* | "$BUILD_DIR"/* | "$PELMORA") ;;
            *) man -w "$name" >/dev/null 2>&1 || continue
               help="$help
$(MANWIDTH=200 man -P cat "$name" 2>/dev/null || true)" ;;
        esac
        for option in $options; do
            printf '%s\n' "$help" | grep -q -F -e "$option" && continue
            # A short option with its value joined to it (-Pnocheck, -j8).
            case "$option" in
                --*) ;;
                *) printf '%s\n' "$help" | grep -q -E -e "(^|[^A-Za-z])$(printf '%s' "$option" | cut -c1-2)([^A-Za-z]|$)" && continue ;;
            esac
            fail "$file: $name has no option $option (in: $command)"
        done
        echo "$file: $name $options" | tr '\n' ' ' >>"$E2E_WORK/checked"
        echo >>"$E2E_WORK/checked"
    done
done <"$E2E_WORK/lines"
checked=$(wc -l <"$E2E_WORK/checked")
[ "$checked" -gt 20 ] || fail "only $checked commands had their options checked"

# The headless commands of the game, run as printed, in a home and folder of their own.
mkdir -p "$E2E_WORK/run/Downloads"
export HOME="$E2E_WORK/run"
cd "$E2E_WORK/run"
"$PELMORA" --demo --headless --record demo-recording.log >/dev/null || true
for log in game.log mine.log theirs.log best.log Downloads/pelmora-2026-12-21-win-4.log; do
    cp demo-recording.log "$log"
done
grep -E -o 'pelmora --[^|&;]*--headless[^|&;]*' "$E2E_WORK/lines" | sort -u >"$E2E_WORK/headless"
[ -s "$E2E_WORK/headless" ] || fail "no headless command of the game in the shell blocks"
while read -r command; do
    set -f
    # shellcheck disable=SC2086
    set -- $command
    set +f
    shift
    code=0
    eval "\"\$PELMORA\" $*" >out 2>err </dev/null || code=$?
    case "$code" in
        0 | 1) ;;
        *) cat err >&2; fail "'$command' exited with $code" ;;
    esac
    expect_no_errors err "'$command' wrote to stderr"
done <"$E2E_WORK/headless"
for made in demo.log demo.png game.svg; do
    [ -s "$made" ] || fail "the documented commands made no $made"
done
echo "docs commands: ok ($checked commands' options, $(wc -l <"$E2E_WORK/headless") headless runs)"
