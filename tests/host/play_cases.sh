#!/usr/bin/env bash
# The host's play command: the app launched through its natives, driven by a script (taps,
# drags, long presses, the back key, background, foreground, context loss), its shots, the
# player saved at the end, and the errors with their exit statuses. Arguments: HOST DATA
# RESOURCES.
source "$(dirname "${BASH_SOURCE[0]}")/../support/host_cases.sh"
resources="$3"

is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

# near_frames A B: two PNG frames of one size that differ in under 2 % of their bytes (the
# lobby's widgets keep turning between two shots; a lost texture blanks far more).
near_frames() {
    python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
def pixels(path):
    data = open(path, 'rb').read()
    at, size, chunks = 8, None, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            size = body[:8]
        elif kind == b'IDAT':
            chunks += body
        at += 12 + length
    return size, zlib.decompress(chunks)
(size_a, a), (size_b, b) = pixels(sys.argv[1]), pixels(sys.argv[2])
differing = sum(1 for x, y in zip(a, b) if x != y)
sys.exit(0 if size_a == size_b and len(a) == len(b) and differing * 50 < len(a) else 1)
PY
}

cat > "$work/play.txt" <<'SCRIPT'
# launch, the lobby after the splash (the day's wheel over it is closed), and look
until DailySlotsLayer 5
wait 1
back
until LobbyLayer 3
wait 1
dump
drag 100,400 380,400 0.2
wait 1
press 240,30 0.6
shot start.png
background
wait 3f
foreground
lose-context
wait 2f
shot restored.png
back
wait 2f
SCRIPT
if run "script" 0 play --offline --resources "$resources" --data "$data" --script "$work/play.txt" \
    --shots "$work/shots" --save-dir "$work/save"; then
    has "script" "$out" "shot $work/shots/start.png"
    has "script" "$out" "LobbyLayer .*"
    has "script" "$out" "SlotsTableView .*"
    # The lobby's back key ends the game.
    has "script" "$out" "scene: none"
    has "script" "$out" "player level 1, [0-9]+ coins, saved in $work/save/"
    is_png "$work/shots/start.png" || fail "script: start.png is no PNG"
    near_frames "$work/shots/start.png" "$work/shots/restored.png" || fail "script: the frame differs after context loss"
    [ -s "$work/save/userdata.bin" ] || fail "script: the player was not saved"
fi

# The lobby on the 800 x 480 screen, after the day's wheel is spun and its bonus claimed: two taps on the right tile bring machine 3 (level 8, or
# 500,000 coins) to the middle; its unlock popup takes the coins; the machine is entered,
# spun five times by swipes down the reels (the third spin's level-up alert is closed with the
# back key), left with the back key, and the lobby's back key quits. The seed fixes the spins
# (none of them opens a bonus game). The saved player is the one printed, and it starts the next
# run on machine 3, unlocked.
cat > "$work/machine.txt" <<'SCRIPT'
until DailySlotsLayer 5
wait 1
tap 400,212
until BonusAlert 15
wait 1
tap 400,125
until LobbyLayer 5
wait 1.5
tap 680,250
wait 0.5
tap 680,250
wait 0.5
tap 400,250
wait 1
dump
tap 400,141
wait 1
tap 400,250
wait 1.5
dump
drag 400,380 400,150 0.1
wait 4
drag 400,380 400,150 0.1
wait 4
drag 400,380 400,150 0.1
wait 4
back
wait 1.5
drag 400,380 400,150 0.1
wait 4
drag 400,380 400,150 0.1
wait 8
back
wait 1.5
dump
back
SCRIPT
printf 'wait 1.5\ntap 400,250\nwait 1.5\ndump\nquit\n' > "$work/again.txt"
if run "machine 3" 0 play --offline --seed 3 --clock '2027-03-01 10:00:00' --size 800x480 --resources "$resources" --data "$data" \
    --script "$work/machine.txt" --save-dir "$work/save3"; then
    first="$out"
    has "machine 3" "$first" 'UnlockSlotsAlert .*'
    has "machine 3" "$first" 'GameLayer .*'
    has "machine 3" "$first" 'file="Slots/Slots_3/GameLayerBg.pvr.ccz"'
    has "machine 3" "$first" 'LobbyLayer .*'
    has "machine 3" "$first" "scene: none"
    saved_line="$(grep -E '^player level' <<< "$first")"
    has "machine 3" "$saved_line" "^player level [0-9]+, [0-9]+ coins, saved in $work/save3/$"
    coins="$(sed -E 's/^player level [0-9]+, ([0-9]+) coins.*/\1/' <<< "$saved_line")"
    # 2,000,000 and the wheel's bonus, less the 500,000 of the unlock, then the spins' stakes and wins.
    wheel="$(sed -nE 's/^account line 4 \(until BonusAlert 15\): coins [+]([0-9]+)$/\1/p' <<< "$first")"
    [ -n "$wheel" ] || fail "machine 3: the wheel paid nothing"
    [ "$coins" -ne $((1500000 + wheel)) ] || fail "machine 3: the spins changed no coins"
    if run "machine 3 again" 0 play --offline --clock '2027-03-01 10:05:00' --size 800x480 --resources "$resources" --data "$data" \
        --script "$work/again.txt" --save-dir "$work/save3"; then
        [ "$(grep -E '^player level' <<< "$out")" = "$saved_line" ] ||
            fail "machine 3 again: the saved player differs: $(grep -E '^player level' <<< "$out") / $saved_line"
        has "machine 3 again" "$out" 'file="Slots/Slots_3/GameLayerBg.pvr.ccz"'
        ! grep -q 'UnlockSlotsAlert' <<< "$out" || fail "machine 3 again: the machine is locked again"
    fi
fi

# The same save folder again: the saved player is loaded, and a run without a script quits by itself.
run "no script" 0 play --offline --resources "$resources" --data "$data" --save-dir "$work/save" &&
    has "no script" "$out" "player level 1, [0-9]+ coins, saved in"

# The checking steps on the lobby: waits for a node, presence and absence, nested repeats, a
# clock jump, and a change of nothing.
cat > "$work/checks.txt" <<'SCRIPT'
until LobbyLayer 3
expect SlotsTableView
expect-not GameLayer
repeat 3 until LobbyLayer
  wait 2f
end
repeat 2
  repeat 2
    wait 1f
  end
end
clock +1d
mark
wait 2f
change coins 0
change spins 0
SCRIPT
run "checks" 0 play --offline --size 800x480 --resources "$resources" --data "$data" \
    --script "$work/checks.txt" --save-dir "$work/checks" && ! grep -q '^account line' <<< "$out" ||
    fail "checks: an account line without a change: $out"

# Offline, the host answers the time server from the game clock: the lobby opens the day's
# wheel by itself, without the no-connection popup, and its spin pays. An hour later on the
# same save the wheel has nothing to pay.
cat > "$work/wheel.txt" <<'SCRIPT'
until DailySlotsLayer 5
wait 1
expect-not NoConnectAlert
tap 400,212
until BonusAlert 15
change coins >0
SCRIPT
if run "daily wheel" 0 play --offline --clock '2027-03-01 10:00:00' --size 800x480 --resources "$resources" \
    --data "$data" --script "$work/wheel.txt" --save-dir "$work/wheel"; then
    has "daily wheel" "$out" "^account line 5 \(until BonusAlert 15\): coins [+][0-9]+$"
    # Claimed on the game clock, which the frames moved on from its start.
    has "daily wheel" "$out" \
        "^player at quit: daily wheel streak 1 claimed 2027-03-01 10:00:(0[1-9]|[1-5][0-9]) next 2027-03-01 16:00:00$"
    printf 'until LobbyLayer 3\nwait 3\nexpect-not DailySlotsLayer\nchange coins 0\n' > "$work/wheel-again.txt"
    run "daily wheel again" 0 play --offline --clock '2027-03-01 11:00:00' --size 800x480 \
        --resources "$resources" --data "$data" --script "$work/wheel-again.txt" --save-dir "$work/wheel"
fi

# Each failing check stops the play with its line and reason.
while IFS='|' read -r script reason; do
    printf 'until LobbyLayer 3\n%b\n' "$script" > "$work/failing.txt"
    run "failing: $script" 1 play --offline --size 800x480 --resources "$resources" --data "$data" \
        --script "$work/failing.txt" --save-dir "$work/failing" && has "failing: $script" "$err" "$reason"
done <<'CASES'
until GameLayer 0.5|line 2: no GameLayer after 0.5 s
expect GameLayer|line 2: no GameLayer in the running scene
expect-not LobbyLayer|line 2: LobbyLayer is in the running scene
wait 1f\nrepeat 2 until GameLayer\n  wait 1f\nend|line 3: no GameLayer after 2 rounds
change coins +5|line 2: coins moved by 0, expected [+]5
change level >0|line 2: level moved by 0, expected >0
billing buy|line 2: billing buy needs --java
video ready|line 2: video ready needs --java
shot /nonexistent/folder/x.png|line 2: cannot write /nonexistent/folder/x.png
CASES

printf 'wait 1\nhop 3\n' > "$work/bad.txt"
run "bad line" 2 play --offline --script "$work/bad.txt" --save-dir "$work/save" && has "bad line" "$err" "line 2"
printf 'tap nowhere\n' > "$work/missing.txt"
run "missing node" 1 play --offline --resources "$resources" --data "$data" --script "$work/missing.txt" \
    --save-dir "$work/save" && has "missing node" "$err" "no node nowhere"
run "missing script" 2 play --script "$work/none.txt" --save-dir "$work/save"
run "bad size" 2 play --size 10 --save-dir "$work/save"
run "unknown option" 2 play --colour red
run "bad seed" 2 play --seed -4 --save-dir "$work/save" && has "bad seed" "$err" "--seed wants a number"
for clock in '2027-02-30 10:00:00' '2027-03-01' '1969-12-31 23:59:59' '2027-03-01 24:00:00'; do
    run "bad clock $clock" 2 play --clock "$clock" --save-dir "$work/save" && has "bad clock" "$err" "--clock wants"
done
DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER= run "window without display" 1 play --offline --window \
    --resources "$resources" --data "$data" --save-dir "$work/save" && has "window without display" "$err" "no display"

finish play
