#!/usr/bin/env bash
# The host's shot command: a frame drawn offscreen and written as PNG, a picture shown whole,
# and its errors with their exit statuses. Arguments: HOST DATA.
source "$(dirname "${BASH_SOURCE[0]}")/../support/host_cases.sh"

# png_size FILE: "W H" from the PNG header, or nothing when FILE is no PNG.
png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || return
    local bytes
    read -ra bytes <<< "$(od -An -tu1 -j16 -N8 "$1")"
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3])) \
$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

if run "sample scene" 0 shot --out "$work/scene.png" --size 96x160 --frames 10; then
    has "sample scene" "$out" "scene.png: 96x160, [0-9]+ draw calls \(.*\)"
    [ "$(png_size "$work/scene.png")" = "96 160" ] || fail "sample scene: not a 96x160 PNG"
fi
if run "picture" 0 shot "$work/scene.png" --out "$work/again.png" --size 48x80 --frames 1; then
    [ "$(png_size "$work/again.png")" = "48 80" ] || fail "picture: not a 48x80 PNG"
fi

printf 'not a picture' > "$work/bad.png"
run "undecodable picture" 1 shot "$work/bad.png" --out "$work/none.png" && has "undecodable picture" "$err" "is no picture"
run "missing picture" 1 shot "$work/missing.png" --out "$work/none.png"
[ -e "$work/none.png" ] && fail "a refused picture wrote a file"
run "bad size" 2 shot --size 8x8 && has "bad size" "$err" "--size takes WxH"
run "bad frames" 2 shot --frames 0
run "unknown option" 2 shot --colour red

finish shot
