#!/usr/bin/env bash
# The README's pictures: scripts/pictures.sh still reaches the screens it shows (it fails
# otherwise), and writes each as a small PNG. Arguments: HOST DATA RESOURCES.
source "$(dirname "${BASH_SOURCE[0]}")/../support/host_cases.sh"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

if bash "$root/scripts/pictures.sh" --host "$host" --resources "$3" --out "$work/pictures" \
    > "$work/log" 2>&1; then
    for name in lobby machine bonus store; do
        file="$work/pictures/$name.png"
        if [ "$(head -c 8 "$file" 2> /dev/null | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
            fail "$name.png: no PNG"
        elif [ "$(stat -c %s "$file")" -gt 153600 ]; then
            fail "$name.png: $(stat -c %s "$file") bytes, over 150 KB"
        fi
    done
else
    fail "pictures.sh: $(cat "$work/log")"
fi
# The script names its own errors.
bash "$root/scripts/pictures.sh" --size 1x1 > /dev/null 2>&1
[ $? -eq 2 ] || fail "pictures.sh: an unknown option is not refused"
finish pictures
