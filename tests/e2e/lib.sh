# Shared by the end-to-end scripts: a private Xvfb, a work folder, and checks.
# Source it; it cleans up on exit.
set -eu

E2E_WORK=$(mktemp -d)
E2E_PIDS=""
# The game's settings (the cues muted or not) kept in the work folder: a player's own never
# silence a test, nor does a test's M change the player's.
XDG_CONFIG_HOME="$E2E_WORK/config"
export XDG_CONFIG_HOME

# The expected output of a game won, and of one refused with no output at all.
printf 'Y O U   W I N !\n' >"$E2E_WORK/win.txt"
: >"$E2E_WORK/empty.txt"

# When process $1 started, in clock ticks since boot; nothing once it is gone.
started_at() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20; }

# Remembers process $1 for the clean-up, with its start: once it has ended and been waited
# for, its number may soon be another process's, which the clean-up must leave alone.
remember_pid() { E2E_PIDS="$E2E_PIDS $1:$(started_at "$1")"; }

e2e_cleanup() {
    for entry in $E2E_PIDS; do
        pid=${entry%%:*}
        [ "$(started_at "$pid")" = "${entry#*:}" ] && kill "$pid" 2>/dev/null || true
    done
    for entry in $E2E_PIDS; do wait "${entry%%:*}" 2>/dev/null || true; done
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT INT TERM

# Whether process $1 still runs: not ended, nor ended and not yet waited for (kill -0 would
# say yes to that too).
is_running() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //; s/ .*//' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# Waits until the game's frame log $1 has $2 more frames than now: the game goes on.
# (Its counters are its own: callers count their own rounds around it.)
wait_for_frames() {
    frames_before=$(cat "$1" 2>/dev/null | wc -l)
    k=0
    until [ "$(cat "$1" 2>/dev/null | wc -l)" -ge $((frames_before + $2)) ]; do
        k=$((k + 1)); [ $k -gt 3000 ] && return 1   # no frames for two and a half minutes
        sleep 0.05
    done
}

# Waits until the last frame in the game's frame log $1 is at step $2 or past it, however
# slowly a busy machine plays. 1 when no step was played for two and a half minutes (the step
# it stopped at in $reached), 2 when the game $game ended first.
wait_for_step() {
    j=0; reached=-1
    until [ "$(tail -n 1 "$1" 2>/dev/null | cut -d' ' -f2)" -ge "$2" ] 2>/dev/null; do
        step=$(tail -n 1 "$1" 2>/dev/null | cut -d' ' -f2)
        if [ "$step" != "$reached" ]; then reached=$step; j=0; fi
        j=$((j + 1)); [ $j -gt 1500 ] && return 1
        is_running "$game" || return 2
        sleep 0.1
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display number, with any further options given, and exports DISPLAY.
# It does not reset when its last client leaves (unless told to -terminate then): a game
# started just after another has ended would otherwise connect to a server about to drop it.
start_xvfb() {
    rm -f "$E2E_WORK/display"   # a second server's number must not be read as the first's
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 3>"$E2E_WORK/display" >/dev/null 2>&1 &
    remember_pid "$!"
    i=0
    while [ ! -s "$E2E_WORK/display" ]; do
        i=$((i + 1)); [ $i -gt 600 ] && fail "Xvfb did not start"   # a minute, for a busy machine
        sleep 0.1
    done
    DISPLAY=":$(cat "$E2E_WORK/display")"
    export DISPLAY
}

# Starts the game "$@" in the background with the intro's two keys piped to it, remembering
# it for the clean-up; its pid is in $game. Redirections given to the call apply to the game.
start_game() {
    printf 'ab' | "$@" &
    game=$!
    remember_pid "$game"
}

# The same without the keys: the game's input is at its end (/dev/null).
start_game_without_keys() {
    "$@" </dev/null &
    game=$!
    remember_pid "$game"
}

# Ends the game started last and waits for it.
stop_game() {
    kill "$game"
    wait "$game" 2>/dev/null || true
}

# Waits up to $2 seconds for a window whose name matches the regular expression $1 to be
# mapped (a window just made is not yet, and cannot be shot); prints its id.
wait_for_window() {
    i=0
    while :; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        i=$((i + 1)); [ $i -gt $(($2 * 10)) ] && return 1
        sleep 0.1
    done
}

# Fails unless stderr file $1 is empty; $2, if given, says what wrote to it.
expect_no_errors() {
    [ ! -s "$1" ] || { cat "$1" >&2; fail "${2:-something was written to stderr}"; }
}

# Runs the command after $1 and $2 and fails unless it exits with $1 and prints exactly the
# text of file $2; its output is left in $E2E_WORK/out and $E2E_WORK/err.
expect_run() {
    code=$1; expected=$2; shift 2
    set +e
    "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err"
    got=$?
    set -e
    [ "$got" = "$code" ] || { cat "$E2E_WORK/err" >&2; fail "$* exited with $got, not $code"; }
    cmp -s "$E2E_WORK/out" "$expected" || { cat "$E2E_WORK/out" >&2; fail "$*: unexpected output"; }
}
