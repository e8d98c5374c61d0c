#!/usr/bin/env bash
# The areas of src/ include only their own headers and those of the areas below them.
# Usage: area_direction.sh SOURCE_DIR
set -euo pipefail
src="$1/src"
order=(kit platform config slots model ui game bonus store lobby app)
rank() {
    local i
    for i in "${!order[@]}"; do
        if [ "${order[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}
status=0
for area in "${order[@]}"; do
    [ -d "$src/$area" ] || continue
    mine=$(rank "$area")
    while IFS=: read -r file line include; do
        target=$(printf '%s' "$include" | sed -E 's/^[[:space:]]*#include "([^/"]+)\/.*/\1/')
        theirs=$(rank "$target")
        if [ "$theirs" -gt "$mine" ]; then
            echo "${file#"$1"/}:$line includes $target, above $area:$include"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#include "[^/"]+/' "$src/$area" || true)
done
exit $status
