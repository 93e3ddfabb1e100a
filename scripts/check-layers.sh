#!/bin/sh
# Keeps the source tree's layers: a file under src/ may include its own folder and the folders
# of lower layers only. Prints each include that reaches up or sideways, and fails if any does.
set -eu
cd "$(dirname "$0")/../src"

# The layers, bottom first; folders on one line stand side by side and do not include each other.
layers="math platform graphics
game
physics
course
simulation
controls
render
replay map
demo
play
app"

rank() {
    echo "$layers" | awk -v folder="$1" '{ for (i = 1; i <= NF; i++) if ($i == folder) print NR }'
}

status=0
for file in */*.h */*.cpp */*.h.in; do
    [ -e "$file" ] || continue
    folder=${file%%/*}
    own=$(rank "$folder")
    if [ -z "$own" ]; then
        echo "src/$file: the folder $folder/ has no layer in scripts/check-layers.sh" >&2
        status=1
        continue
    fi
    for used in $(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\)/.*|\1|p' "$file" | sort -u); do
        [ "$used" = "$folder" ] && continue
        theirs=$(rank "$used")
        if [ -z "$theirs" ] || [ "$theirs" -ge "$own" ]; then
            line=$(grep -n "#[[:space:]]*include[[:space:]]*\"$used/" "$file" | head -1)
            echo "src/$file:${line%%:*}: includes $used/ (${line#*:}), which is not below $folder/" >&2
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "Layers kept: no include reaches up or sideways."
exit "$status"
