#!/usr/bin/env bash
# The host's rtp command: its figures, its JSON, and its errors with their exit statuses.
#   rtp_cases.sh HOST DATA
set -u
# shellcheck source=../support/host_cases.sh
. "$(dirname "$0")/../support/host_cases.sh" "$@"

json_ok() {
    if command -v python3 > /dev/null && ! python3 -c 'import json,sys; json.loads(sys.argv[1])' "$2"; then
        fail "$1: not one JSON object: $2"
    fi
}

run "exact figures as JSON" 0 rtp 1 --json --data "$data" &&
    has "exact figures as JSON" "$out" '^\{"machine":1,"lines":9,"analytic":\{"line":0\.776211,"scatter":0\.070400,"bonus":0\.092767,"total":0\.939378\}\}$' &&
    json_ok "exact figures as JSON" "$out"

run "exact figures as a table" 0 rtp 1001 --data "$data" &&
    has "exact figures as a table" "$out" 'Slots_1001: 30 lines' &&
    has "exact figures as a table" "$out" 'total +0\.9407' &&
    has "exact figures as a table" "$out" 'chance 0\.004356'

run "simulation as JSON" 0 rtp 3 --spins 20000 --seed 5 --json --data "$data" &&
    has "simulation as JSON" "$out" '"simulated":\{"spins":20000,"line":[0-9.]+,"scatter":[0-9.]+,"bonus":[0-9.]+,"total":[0-9.]+,"winRate":0\.[0-9]+' &&
    has "simulation as JSON" "$out" '"interval95":\{"line":[0-9.]+,"scatter":[0-9.]+,"bonus":[0-9.]+,"total":[0-9.]+\}\}\}$' &&
    json_ok "simulation as JSON" "$out"
first="$out"
# Not a terminal: no progress bar, and nothing else on standard error either.
[ -z "$err" ] || fail "simulation writes to standard error: $err"
run "same seed, same simulation" 0 rtp 3 --spins 20000 --seed 5 --json --data "$data" &&
    [ "$out" = "$first" ] || fail "same seed gave another simulation"

# The batches are seeded by their index: the thread count changes nothing in the figures.
run "one thread" 0 rtp 1001 --spins 300000 --seed 12 --threads 1 --json --data "$data" && one="$out"
run "eight threads" 0 rtp 1001 --spins 300000 --seed 12 --threads 8 --json --data "$data" &&
    [ "$out" = "$one" ] || fail "8 threads gave other figures than 1: $out / $one"
run "another seed" 0 rtp 1001 --spins 300000 --seed 13 --threads 8 --json --data "$data" &&
    [ "$out" != "$one" ] || fail "another seed gave the same simulation"

run "simulation as a table" 0 rtp 2 --spins 5000 --seed 1 --data "$data" &&
    has "simulation as a table" "$out" 'simulated +95% interval' &&
    has "simulation as a table" "$out" 'total +0\.9409[0-9]+ +[0-9.]+ +\+- [0-9.]+' &&
    has "simulation as a table" "$out" '5,000 spins in [0-9.]+ s' &&
    has "simulation as a table" "$out" 'win rate 0\.[0-9]+ of spins'

run "unknown machine" 1 rtp 7 --data "$data" && has "unknown machine" "$err" 'no machine 7 in'
run "missing data folder" 1 rtp 1 --data "$work/none" && has "missing data folder" "$err" 'no data folder at'

mkdir -p "$work/broken/GameCfg/Slots_9"
cat > "$work/broken/GameCfg/Slots_9/Slots_9.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>ReelID</key><integer>9</integer><key>RewardID</key><integer>9</integer><key>BonusID</key><integer>9</integer></dict></plist>
PLIST
run "machine without strips" 1 rtp 9 --data "$work/broken" && has "machine without strips" "$err" 'machine 9 cannot spin'

for bad in "rtp" "rtp abc" "rtp 0" "rtp 1 --spins" "rtp 1 --spins 0" "rtp 1 --spins 12x" "rtp 1 --seed -4" "rtp 1 --threads 0" "rtp 1 --threads 257" "rtp 1 2" "rtp 1 --fast"; do
    # shellcheck disable=SC2086
    run "bad arguments: $bad" 2 $bad --data "$data"
done
run "help" 0 rtp --help && has "help" "$out" '^usage: brimvale rtp MACHINE'

finish rtp
