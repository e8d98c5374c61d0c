#!/usr/bin/env bash
# Remakes the README's pictures in docs/pictures/ by playing the scripts beside them through
# scripts/run.sh (which builds the host and the art). Each play starts on a new player in a
# temporary save folder; the seed fixes the spins and the clock the timers, so the same build
# gives the same frames.
#   --out DIR        write the pictures there instead
#   --host FILE      play with that brimvale instead of building one (the tests do)
#   --resources DIR  the art for --host
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pictures="$root/docs/pictures"
out="$pictures"
command=("$root/scripts/run.sh" play)
while [ $# -gt 0 ]; do
    case "$1" in
    --out) out="$2" ;;
    --host) command=("$2" play "${command[@]:2}") ;;
    --resources) command+=(--resources "$2") ;;
    *)
        echo "usage: scripts/pictures.sh [--out DIR] [--host FILE --resources DIR]" >&2
        exit 2
        ;;
    esac
    shift 2
done
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play NAME TEXT...: plays NAME.play and checks that its dumps hold each TEXT, what its
# pictures are meant to show.
play() {
    "${command[@]}" --offline --seed 22 --clock "2027-01-04 10:00:00" --size 800x480 --script "$pictures/$1.play" \
        --shots "$out" --save-dir "$work/$1" > "$work/$1.log" 2>&1 || {
        cat "$work/$1.log" >&2
        echo "pictures: the play $1.play failed" >&2
        exit 1
    }
    local text
    for text in "${@:2}"; do
        grep -qF -- "$text" "$work/$1.log" || {
            echo "pictures: $1.play shows no $text; its taps or seed no longer fit the game" >&2
            exit 1
        }
    done
    grep '^shot ' "$work/$1.log"
}

play bonus " MiniGameAlert_1 tag=" 'frame="MiniGameAlert/box_2.png"'
play store " StoreAlert tag="
