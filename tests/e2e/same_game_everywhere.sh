# The same game everywhere: the demo, the scripted game and the fuzzed games kept in
# data/fuzzed_games.tar.xz, replayed headless, must end in exactly the state recorded in
# data/end_states.txt (a digest of every value of the snapshot), whatever build plays them.
#   sh same_game_everywhere.sh this-build    END_STATES as built (the plain or the sanitizer build)
#   sh same_game_everywhere.sh cpu-without-fma   the same binary with glibc told the CPU has no AVX2 and no FMA
#   sh same_game_everywhere.sh x86-64-v3    a second build of the game for CPUs with FMA (-march=x86-64-v3)
#   sh same_game_everywhere.sh no-fma BINARY    the binary holds no fused multiply-add instruction
. "$E2E_LIB"
data=$(dirname "$0")/data

# Every x86 fused multiply-add: FMA3's vfmadd132sd and the rest, their negated and
# alternating forms, and FMA4's.
fused='[[:space:]]vf(n?m(add|sub)|maddsub|msubadd)[0-9]*[ps][sd][[:space:]]'
no_fma() {
    objdump -d --no-show-raw-insn "$1" >"$E2E_WORK/disassembly" || fail "cannot disassemble $1"
    count=$(grep -Ec "$fused" "$E2E_WORK/disassembly" || true)
    [ "$count" -eq 0 ] || { grep -E "$fused" "$E2E_WORK/disassembly" | head >&2; fail "$1 holds $count fused multiply-add instructions"; }
}

# Replays every game with the given end-state program and compares with the expectations.
compare() {
    program=$1
    mkdir -p "$E2E_WORK/games"
    tar -xJf "$data/fuzzed_games.tar.xz" -C "$E2E_WORK/games"
    {
        "$program" --demo
        "$program" "$data/scripted_game.log"
        "$program" "$E2E_WORK"/games/human/*.log
        "$program" --start "$E2E_WORK/games/green/green-start.log" "$E2E_WORK"/games/green/fuzz-*.log
    } >"$E2E_WORK/all" || fail "$program did not play every game"
    grep -v '^replay ended: ' "$E2E_WORK/all" >"$E2E_WORK/end_states.txt"
    games=$(wc -l <"$E2E_WORK/end_states.txt")
    [ "$games" -ge 402 ] || fail "only $games games were played"
    diff "$data/end_states.txt" "$E2E_WORK/end_states.txt" >"$E2E_WORK/diff" ||
        { cat "$E2E_WORK/diff" >&2; fail "$(grep -c '^>' "$E2E_WORK/diff") of $games games ended differently in $2"; }
    echo "same game everywhere, $2: $games games equal"
}

case "$1" in
    this-build) compare "$END_STATES" "this build" ;;
    cpu-without-fma) GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA compare "$END_STATES" "glibc without AVX2 and FMA" ;;
    x86-64-v3)
        # Only what the end states need, in a second configure beside this build.
        v3="$BUILD_DIR/x86-64-v3"
        cmake -S "$SOURCE_DIR" -B "$v3" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-march=x86-64-v3 -DPELMORA_TESTS=ON \
            -DPELMORA_BENCHMARKS=OFF >"$E2E_WORK/configure" 2>&1 ||
            { cat "$E2E_WORK/configure" >&2; fail "cannot configure the x86-64-v3 build"; }
        cmake --build "$v3" -j4 --target pelmora_end_states >"$E2E_WORK/build" 2>&1 ||
            { tail -30 "$E2E_WORK/build" >&2; fail "cannot build the x86-64-v3 build"; }
        no_fma "$v3/tools/pelmora_end_states"
        compare "$v3/tools/pelmora_end_states" "the x86-64-v3 build" ;;
    no-fma) no_fma "$2"; echo "no fused multiply-add in $2" ;;
    *) fail "unknown case $1" ;;
esac
