#!/usr/bin/env bash
# Remakes the README's pictures in docs/pictures/ by playing the scripts beside them through
# scripts/run.sh (which builds the host and the art). Each play starts on a new player in a
# temporary save folder; the seed fixes the spins, so the same build gives the same frames.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pictures="$root/docs/pictures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play NAME SCENE: plays NAME.play and checks that its dump shows SCENE, the screen its
# pictures are meant to show.
play() {
    "$root/scripts/run.sh" play --offline --seed 22 --size 800x480 --script "$pictures/$1.play" \
        --shots "$pictures" --save-dir "$work/$1" > "$work/$1.log" 2>&1 || {
        cat "$work/$1.log" >&2
        echo "pictures: the play $1.play failed" >&2
        exit 1
    }
    grep -q "^ *$2 tag=" "$work/$1.log" || {
        echo "pictures: $1.play did not reach $2; its taps or seed no longer fit the game" >&2
        exit 1
    }
    grep '^shot ' "$work/$1.log"
}

play bonus MiniGameAlert_1
play store StoreAlert
