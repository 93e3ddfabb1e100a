# Shared by the end-to-end scripts that play the game in a terminal: the command on a fresh
# pseudo-terminal made by script(1), keys typed into it, and what it writes watched. Source
# it after lib.sh.

# Starts the command "$@" (words without spaces) on a pseudo-terminal, remembered for the
# clean-up; its pid is in $game. What the terminal shows goes to $E2E_WORK/console, with
# the terminal's "\r\n" line ends; the terminal's settings just before and just after the
# command go to $E2E_WORK/stty.before and stty.after, and its exit code to $E2E_WORK/code.
start_on_terminal() {
    rm -f "$E2E_WORK/keys" "$E2E_WORK/code" "$E2E_WORK/stty.before" "$E2E_WORK/stty.after"
    mkfifo "$E2E_WORK/keys"
    script -qfec "stty -a >$E2E_WORK/stty.before; $*; echo \$? >$E2E_WORK/code; stty -a >$E2E_WORK/stty.after" \
        /dev/null <"$E2E_WORK/keys" >"$E2E_WORK/console" 2>&1 &
    game=$!
    remember_pid "$game"
    exec 4>"$E2E_WORK/keys"
}

# Types the keys $1 (printf's escapes: '\r' is Enter, '\033' Escape) into the terminal.
type_keys() {
    printf "$1" >&4
}

# The terminal's text so far, its "\r\n" line ends made "\n".
console_text() {
    tr -d '\r' <"$E2E_WORK/console"
}

# The processes that process $1 started, and theirs, and so on.
descendants() {
    ps -e -o pid= -o ppid= | awk -v root="$1" '
        { parent[$1] = $2 }
        END { for (p in parent) { q = p; while (q in parent && q != root) q = parent[q]; if (q == root && p != root) print p } }'
}

# Whether a process of the terminal's command is blocked reading its standard input: the
# system call read (0 on x86-64) on file 0, as /proc tells it.
reads_its_terminal() {
    for pid in $(descendants "$game"); do
        case "$(cat "/proc/$pid/syscall" 2>/dev/null)" in
            "0 0x0 "*) return 0 ;;
        esac
    done
    return 1
}

# Waits up to $3 seconds (120 if not given: a sanitizer build on a busy machine starts and
# ends slowly, and none of these waits is anywhere near it otherwise) until the terminal has
# shown the text $1 at least $2 times and the game reads the terminal for the key it asks
# for (a key typed before that would be echoed into the text).
wait_for_text() {
    i=0
    until [ "$(console_text | grep -cF -- "$1" || true)" -ge "$2" ] && reads_its_terminal; do
        i=$((i + 1))
        [ $i -gt $((${3:-120} * 10)) ] && { console_text >&2; fail "the terminal never showed '$1' $2 times and asked for a key"; }
        sleep 0.1
    done
}

# Waits for the command on the terminal to end (up to $1 seconds: the callers give a minute,
# for a sanitizer build's exit on a busy machine) and fails unless its exit
# code is $2 and the terminal's settings are as they were before it.
expect_terminal_end() {
    i=0
    while is_running "$game"; do
        i=$((i + 1)); [ $i -gt $(($1 * 10)) ] && { console_text >&2; fail "the game did not end"; }
        sleep 0.1
    done
    wait "$game" 2>/dev/null || true
    exec 4>&-
    [ "$(cat "$E2E_WORK/code")" = "$2" ] || { console_text >&2; fail "the game ended with $(cat "$E2E_WORK/code"), not $2"; }
    cmp -s "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" ||
        { diff "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" >&2; fail "the terminal was not left as it was found"; }
}
