#!/usr/bin/env bash
# The host's rtp command: its figures, its JSON, and its errors with their exit statuses.
#   rtp_cases.sh HOST DATA
set -u
host="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# run NAME STATUS ARGS...: runs the host, keeps its output in $out and $err, checks the status.
run() {
    local name="$1" expected="$2"
    shift 2
    "$host" "$@" > "$work/out" 2> "$work/err"
    local status=$?
    out="$(cat "$work/out")"
    err="$(cat "$work/err")"
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL $name: exit $status, expected $expected"; echo "$out"; echo "$err"
        failures=$((failures + 1))
        return 1
    fi
    return 0
}

# has NAME TEXT PATTERN: TEXT matches the extended regular expression.
has() {
    if ! grep -Eq -- "$3" <<< "$2"; then
        echo "FAIL $1: no match for $3 in:"; echo "$2"
        failures=$((failures + 1))
    fi
}

json_ok() {
    if command -v python3 > /dev/null && ! python3 -c 'import json,sys; json.loads(sys.argv[1])' "$2"; then
        echo "FAIL $1: not one JSON object: $2"
        failures=$((failures + 1))
    fi
}

run "exact figures as JSON" 0 rtp 1 --json --data "$data" &&
    has "exact figures as JSON" "$out" '^\{"machine": 1, "lines": 9, "analytic": \{"line": 0\.7762113[0-9]*, "scatter": 0\.0704, "bonus": 0\.0927668[0-9]*, "total": 0\.939378[0-9]*\}\}$' &&
    json_ok "exact figures as JSON" "$out"

run "exact figures as a table" 0 rtp 1001 --data "$data" &&
    has "exact figures as a table" "$out" 'Slots_1001: 30 lines' &&
    has "exact figures as a table" "$out" 'total +0\.9407' &&
    has "exact figures as a table" "$out" 'chance 0\.004356'

run "simulation as JSON" 0 rtp 3 --spins 20000 --seed 5 --json --data "$data" &&
    has "simulation as JSON" "$out" '"simulated": \{"spins": 20000, "line": [0-9.e-]+, "scatter": [0-9.e-]+, "bonus": [0-9.e-]+, "total": [0-9.e-]+, "winRate": 0\.[0-9]+' &&
    has "simulation as JSON" "$out" '"interval95": \{"line": [0-9.e-]+, "scatter": [0-9.e-]+, "bonus": [0-9.e-]+, "total": [0-9.e-]+\}\}\}$' &&
    json_ok "simulation as JSON" "$out"
first="$out"
# Not a terminal: no progress bar, and nothing else on standard error either.
[ -z "$err" ] || { echo "FAIL simulation writes to standard error: $err"; failures=$((failures + 1)); }
run "same seed, same simulation" 0 rtp 3 --spins 20000 --seed 5 --json --data "$data" &&
    [ "$out" = "$first" ] || { echo "FAIL same seed gave another simulation"; failures=$((failures + 1)); }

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

for bad in "rtp" "rtp abc" "rtp 0" "rtp 1 --spins" "rtp 1 --spins 0" "rtp 1 --spins 12x" "rtp 1 --seed -4" "rtp 1 2" "rtp 1 --fast"; do
    # shellcheck disable=SC2086
    run "bad arguments: $bad" 2 $bad --data "$data"
done
run "help" 0 rtp --help && has "help" "$out" '^usage: brimvale rtp MACHINE'

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "all rtp cases passed"
