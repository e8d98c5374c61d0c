#!/usr/bin/env bash
# One whole-game play: tests/plays/NAME.play on a fresh save folder, then NAME.again.play on
# the folder it saved. Fails unless both runs exit 0 (so every check of theirs held) and the
# player the first run left ("player at quit" lines) is the one the second run loads
# ("player at launch" lines). NAME.args holds the extra options of both runs (one line, shell
# words); NAME.again.args, when there is one, those of the second.
# Arguments: HOST DATA RESOURCES PLAY.
set -u
host="$1"
data="$2"
resources="$3"
play="$4"
stem="${play%.play}"
name="$(basename "$stem")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# words FILE: the shell words of an options file (none when there is no file).
words() {
    [ -f "$1" ] || return 0
    eval "printf '%s\n' $(tr '\n' ' ' < "$1")"
}

failed=0
fail() {
    echo "FAIL $name: $*"
    failed=1
}

[ -f "$stem.again.play" ] || fail "no $stem.again.play"
mapfile -t first_args < <(words "$stem.args")
if [ -f "$stem.again.args" ]; then
    mapfile -t again_args < <(words "$stem.again.args")
else
    again_args=("${first_args[@]}")
fi

# play RUN SCRIPT ARGS...: runs the host on the save folder, output in $work/RUN.out and .err.
play() {
    local run="$1" script="$2"
    shift 2
    local start=$SECONDS
    "$host" play --offline --size 800x480 --resources "$resources" --data "$data" --shots "$work/shots" \
        --save-dir "$work/save" --script "$script" "$@" > "$work/$run.out" 2> "$work/$run.err"
    local status=$?
    echo "$run run: exit $status in $((SECONDS - start)) s"
    grep -E '^(player|account) ' "$work/$run.out"
    if [ "$status" -ne 0 ]; then
        fail "the $run run exited $status"
        tail -n 40 "$work/$run.out"
        cat "$work/$run.err"
        return 1
    fi
}

if [ "$failed" -eq 0 ] && play first "$play" "${first_args[@]}" &&
    play again "$stem.again.play" "${again_args[@]}"; then
    sed -n 's/^player at quit: //p' "$work/first.out" > "$work/left"
    sed -n 's/^player at launch: //p' "$work/again.out" > "$work/loaded"
    [ -s "$work/left" ] || fail "the first run printed no player at quit"
    diff "$work/left" "$work/loaded" > "$work/differs" ||
        fail "the saved player is not the one played (< left, > loaded):$(printf '\n%s' "$(cat "$work/differs")")"
fi

if [ "$failed" -ne 0 ]; then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "play $name passed"
