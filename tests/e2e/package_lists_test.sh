# debian/control's Build-Depends are exactly the packages scripts/ensure-deps.sh lists for
# the build (plain) and for the package's check (<!nocheck>), so that the two cannot drift;
# what play.sh installs holds nothing that only the tests or the browser build need.
. "$E2E_LIB"
source=$(cd "$(dirname "$0")/../.." && pwd)
lists="$source/scripts/ensure-deps.sh"

# The source paragraph's Build-Depends, one entry a line, without version constraints.
awk '/^$/ { exit } /^[^ \t]/ { on = sub(/^Build-Depends:/, "") } on' "$source/debian/control" |
    tr ',' '\n' | sed 's/([^)]*)//; s/^[ \t]*//; s/[ \t]*$//; /^$/d' >"$E2E_WORK/entries"
[ -s "$E2E_WORK/entries" ] || fail "debian/control has no Build-Depends"
if grep -v -E '^[a-z0-9][a-z0-9.+-]*( <!nocheck>)?$' "$E2E_WORK/entries"; then
    fail "an entry above is neither a plain package nor one restricted to <!nocheck>"
fi
# debhelper-compat is provided by debhelper, which dpkg-buildpackage itself needs.
grep -qx 'debhelper-compat' "$E2E_WORK/entries" || fail "Build-Depends lacks debhelper-compat"
"$lists" --list test | grep -qx debhelper || fail "the test list lacks debhelper"

grep -v -x -e 'debhelper-compat' -e '.* <!nocheck>' "$E2E_WORK/entries" | sort >"$E2E_WORK/control.build"
sed -n 's/ <!nocheck>$//p' "$E2E_WORK/entries" | sort >"$E2E_WORK/control.check"
for kind in build check; do
    "$lists" --list "$kind" | sort >"$E2E_WORK/lists.$kind"
    diff "$E2E_WORK/lists.$kind" "$E2E_WORK/control.$kind" >&2 ||
        fail "debian/control's $kind dependencies (>) differ from scripts/ensure-deps.sh (<)"
done

# Each package is in one list only, and playing needs none of the test tool chain.
"$lists" --list play | sort >"$E2E_WORK/play"
"$lists" --list test | sort >"$E2E_WORK/test"
both=$(comm -12 "$E2E_WORK/play" "$E2E_WORK/test")
[ -z "$both" ] || fail "in both lists: $both"
for package in emscripten chromium libgtest-dev xvfb xdotool python3; do
    grep -qx "$package" "$E2E_WORK/test" || fail "$package is not in the test list"
done
for package in g++ cmake freeglut3-dev libsdl2-mixer-dev libgl1-mesa-dri; do
    grep -qx "$package" "$E2E_WORK/play" || fail "$package is not in the play list"
done
echo "package lists: ok"
