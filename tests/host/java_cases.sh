#!/usr/bin/env bash
# `brimvale play --java`: the game against the Java stand-ins in the host's own VM. Purchases
# from the store answered by the billing steps (one credited, one cancelled, credited again on
# the saved player), the video bonus paid after a video, and the errors of steps that have
# nothing to answer or no VM. Arguments: HOST DATA RESOURCES.
source "$(dirname "${BASH_SOURCE[0]}")/../support/host_cases.sh"
resources="$3"

play() {
    local name="$1" expected="$2" script="$3"
    shift 3
    run "$name" "$expected" play --offline --seed 17 --clock '2027-03-01 10:00:00' --size 800x480 \
        --resources "$resources" --data "$data" --script "$script" "$@"
}

# Checked JNI prints a misuse of JNI as a warning and goes on; none may appear.
jni_clean() {
    ! grep -Eq "WARNING in native method|FATAL ERROR" <<< "$out$err" ||
        fail "$1: checked JNI: $(grep -E -m1 "WARNING in native method|FATAL ERROR" <<< "$out$err")"
}

coins_at() {
    sed -nE "s/^player at $2: coins ([0-9]+).*/\1/p" <<< "$1"
}

# Each play starts in the lobby with the day's wheel closed.
opening='until DailySlotsLayer 5
wait 1
back
until LobbyLayer 3
wait 1'

# The lobby's coin counter opens the store on the coins tab; its bottom row is the 100,000 coin
# pack. A purchase credits once when the store answers it; a cancelled one credits nothing.
cat > "$work/store.play" <<SCRIPT
$opening
tap 565,454
wait 1
billing prices
dump
tap 400,62
wait 0.5
billing buy
wait 1
change coins +100_000
tap 400,62
wait 0.5
mark
billing fail
wait 1
change coins 0
back
wait 1
quit
SCRIPT
if play "store" 0 "$work/store.play" --java --save-dir "$work/store"; then
    jni_clean "store"
    has "store" "$out" 'text="\$0\.99"'
    has "store" "$out" '^account line [0-9]+ \(billing buy\): coins \+100000$'
    ! grep -q '(billing fail)' <<< "$out" || fail "store: the cancelled purchase changed the player"
    has "store" "$out" "^player at quit: coins 2100000 "
    has "store" "$out" "^player at quit: purchases 1 "
    has "store" "$out" "^player level 1, 2100000 coins, saved in $work/store/"
    # The saved player buys the pack again: a new purchase with a transaction of its own.
    if play "store again" 0 "$work/store.play" --java --save-dir "$work/store"; then
        has "store again" "$out" "^player at launch: purchases 1 "
        has "store again" "$out" "^player at quit: coins 2200000 "
        has "store again" "$out" "^player at quit: purchases 2 "
    fi
fi

# Ten purchases in a row, each credited once; the Java references of each answer are freed
# (checked JNI warns past 32 references held).
cat > "$work/rounds.play" <<SCRIPT
$opening
tap 565,454
wait 1
mark
repeat 10
tap 400,62
wait 0.2
billing buy
wait 0.2
end
change coins +1_000_000
quit
SCRIPT
play "rounds" 0 "$work/rounds.play" --java --save-dir "$work/rounds" && jni_clean "rounds"

# The video bonus: the popup waits for a video until the network has one, shows it, and pays
# its bonus with the collect button once the video was watched. The video is used up.
cat > "$work/video.play" <<SCRIPT
$opening
tap 745,372
wait 1
video ready
wait 0.5
tap 400,95
wait 0.5
video done
wait 4
tap 400,95
wait 3
change coins +100_000
video done
SCRIPT
if play "video" 1 "$work/video.play" --java --save-dir "$work/video"; then
    jni_clean "video"
    has "video" "$err" "line 17: .*no video was shown since the last one finished"
    has "video" "$out" "^player at quit: coins 2100000 "
    has "video" "$out" "^player at quit: video bonus count 1 "
fi

# Answers with nothing asked (the launch's price request is answered once), and steps that
# need the VM without it: NAME|OPTION|STEPS|LINE|MESSAGE.
cases=(
    "buy unasked|--java|billing buy|2|no purchase was asked for since the last answer"
    "fail unasked|--java|billing fail|2|no purchase was asked for since the last answer"
    "prices twice|--java|billing prices\\nbilling prices|3|no price request since the last answer"
    "video unshown|--java|video ready\\nvideo done|3|no video was shown since the last one finished"
    "buy without java||billing buy|2|needs --java"
    "video without java||video ready|2|needs --java"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name option steps line message <<< "$entry"
    printf 'wait 1.5\n%b\nquit\n' "$steps" > "$work/error.play"
    play "$name" 1 "$work/error.play" $option --save-dir "$work/errors" && has "$name" "$err" "line $line: .*$message"
done

finish java
