#!/usr/bin/env bash
# The host's sim command: a new and a saved player, the balance it reports against its wins,
# the save folder, and its errors with their exit statuses.
#   sim_cases.sh HOST DATA
set -u
# shellcheck source=../support/host_cases.sh
. "$(dirname "$0")/../support/host_cases.sh" "$@"

# check NAME JSON PYTHON-EXPRESSION: the expression over the summary `s` is true (skipped
# without python3).
check() {
    command -v python3 > /dev/null || return 0
    python3 -c 'import json, sys
s = json.loads(sys.argv[1])
sys.exit(0 if eval(sys.argv[2]) else 1)' "$2" "$3" || fail "$1: $3 does not hold for $2"
}

# The balance moves by what was won and staked, and every level gained paid its bonus.
balanced='s["coins"]["end"] == s["coins"]["start"] - s["staked"] + sum(s["won"].values()) and s["won"]["levelBonuses"] == sum(10000 * l for l in range(s["level"]["start"] + 1, s["level"]["end"] + 1))'

run "new player" 0 sim --spins 300 --seed 9 --save-dir "$work/a" --json --data "$data" &&
    has "new player" "$out" '^\{"machine":1,"lines":9,"lineBet":500,"totalBet":4500,"newPlayer":true,"spins":300,"played":300,' &&
    check "new player" "$out" "$balanced and s['coins']['start'] == 2000000 and s['level']['start'] == 1 and s['saves'] >= 302"
first="$out"
for file in userdata.bin AchievementData.bin GameStatistics.bin; do
    [ -s "$work/a/$file" ] || fail "new player: no $file in the save folder"
done
[ -z "$err" ] || fail "new player writes to standard error: $err"

run "same seed, same play" 0 sim --spins 300 --seed 9 --save-dir "$work/b" --json --data "$data" &&
    [ "${out//\/b\//\/a\/}" = "$first" ] || fail "same seed gave another play: $out"

run "saved player" 0 sim --spins 50 --seed 4 --save-dir "$work/a" --json --data "$data" &&
    check "saved player" "$out" "not s['newPlayer'] and $balanced" &&
    check "saved player" "$out" "s['coins']['start'] == $(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["coins"]["end"])' "$first" 2>/dev/null || echo 's["coins"]["start"]')"

run "summary as a table" 0 sim --spins 20 --seed 1 --save-dir "$work/c" --data "$data" &&
    has "summary as a table" "$out" '^brimvale sim: machine 1, 9 lines at 500 a line \(4,500 a spin\)' &&
    has "summary as a table" "$out" 'player +new, saved in '"$work/c/" &&
    has "summary as a table" "$out" 'coins +2,000,000 -> ' &&
    has "summary as a table" "$out" 'saves +[0-9,]+ written; the saved player reads back'

run "booster" 0 sim --spins 10 --seed 2 --booster x5 --save-dir "$work/d" --json --data "$data" &&
    check "booster" "$out" "s['boosters'] == {'x2': 3, 'x3': 3, 'x5': 0, 'x10': 3} and s['boosterSpins'] == 3"

run "bet step" 0 sim --spins 5 --seed 2 --bet 0 --save-dir "$work/e" --json --data "$data" &&
    has "bet step" "$out" '"lineBet":50,"totalBet":450,'
run "bet step not open" 1 sim --spins 5 --bet 9 --save-dir "$work/e" --data "$data" &&
    has "bet step not open" "$err" 'bet step 9 is not open at level 1'

# A machine that never pays (each reel one line symbol of its own, no wild, scatter or bonus
# symbol): the run stops when the coins no longer cover the stake.
if command -v python3 > /dev/null; then
    cp -R "$data" "$work/poor"
    python3 - "$work/poor/GameCfg/Slots_1/Reel_1.plist" <<'PY'
import plistlib, sys
reels = plistlib.load(open(sys.argv[1], "rb"))
for symbol, name in enumerate(sorted(reels), start=5):
    reels[name]["SymbolArray"] = [symbol] * len(reels[name]["SymbolArray"])
plistlib.dump(reels, open(sys.argv[1], "wb"))
PY
    run "out of coins" 0 sim --spins 100000 --seed 1 --save-dir "$work/f" --json --data "$work/poor" &&
        has "out of coins" "$out" '"outOfCoins":true' &&
        check "out of coins" "$out" "s['played'] < 100000 and s['coins']['end'] < s['totalBet'] and s['won']['lines'] == 0 and $balanced"
fi

# Saves that do not read: a player reset is told as one, the damaged files are kept aside, and
# the copy of the last good save is read when the save itself is gone.
mkdir -p "$work/r"
echo "damaged" > "$work/r/userdata.bin"
echo "damaged too" > "$work/r/userdata.bin.bk"
run "every copy damaged" 0 sim --spins 3 --seed 1 --save-dir "$work/r" --json --data "$data" &&
    has "every copy damaged" "$err" 'the saved player in .* could not be read \(every copy is damaged\); playing a new player' &&
    check "every copy damaged" "$out" "s['newPlayer'] and s['player'] == 'reset' and sorted(k.rsplit('/', 1)[1] for k in s['keptAside']) == ['userdata.bin.bk.kept', 'userdata.bin.kept']"
[ "$(cat "$work/r/userdata.bin.kept" 2> /dev/null)" = "damaged" ] || fail "every copy damaged: the damaged save was not kept aside"
run "new player after a reset" 0 sim --spins 3 --seed 1 --save-dir "$work/r" --json --data "$data" &&
    check "new player after a reset" "$out" "not s['newPlayer'] and s['player'] == 'saved' and s['keptAside'] == []"
rm -f "$work/r/userdata.bin"
echo "cut short" > "$work/r/userdata.bin.bk"
run "the last good copy" 0 sim --spins 3 --seed 1 --save-dir "$work/r" --json --data "$data" &&
    has "the last good copy" "$err" 'playing from the copy of the last good save' &&
    check "the last good copy" "$out" "not s['newPlayer'] and s['player'] == 'copy'"

# A save that fails stops the run with its reason instead of playing on unsaved.
mkdir -p "$work/s/AchievementData.bin.bk"
run "failed save" 1 sim --spins 3 --seed 1 --save-dir "$work/s" --data "$data" &&
    has "failed save" "$err" 'the player could not be saved, so the run stops: cannot open .*AchievementData.bin.bk: Is a directory'

# One run at a time on a save folder.
if command -v flock > /dev/null; then
    mkdir -p "$work/l"
    flock "$work/l/brimvale.lock" "$host" sim --spins 2 --save-dir "$work/l" --data "$data" > "$work/l-out" 2>&1 &&
        fail "second run on a locked folder: $(cat "$work/l-out")"
    grep -q 'another brimvale is playing from this save folder' "$work/l-out" ||
        fail "second run on a locked folder: $(cat "$work/l-out")"
    [ ! -e "$work/l/userdata.bin" ] || fail "second run on a locked folder wrote a save"
    run "folder free again" 0 sim --spins 2 --save-dir "$work/l" --data "$data"

    # A bonus game whose prizes are below 0: the credit refuses them, so nothing is counted won.
    cp -R "$data" "$work/owing"
    python3 - "$work/owing/GameCfg/Slots_1/Bonus_1.plist" <<'PY'
import plistlib, sys
bonus = plistlib.load(open(sys.argv[1], "rb"))
for prize in bonus.values():
    prize["Reward"] = -abs(prize["Reward"]) - 1
plistlib.dump(bonus, open(sys.argv[1], "wb"))
PY
    run "refused bonus prizes" 0 sim --spins 400 --seed 3 --save-dir "$work/o" --json --data "$work/owing" &&
        check "refused bonus prizes" "$out" "s['bonusGames'] > 0 and s['won']['bonusGames'] == 0 and $balanced"
fi

# Data folders that cannot be played refuse the machine with what is wrong, before any spin.
if command -v python3 > /dev/null; then
    bad_data() { # NAME PYTHON: a copy of the data folder in $work/NAME changed by the script
        rm -rf "${work:?}/$1"
        cp -R "$data" "$work/$1"
        (cd "$work/$1/GameCfg" && python3 -c "import plistlib
def load(p): return plistlib.load(open(p, 'rb'))
def dump(v, p): plistlib.dump(v, open(p, 'wb'))
$2")
    }
    for bet in -500 0 1099511627776; do
        bad_data "bet$bet" "b = load('Bet.plist'); b[0]['BetValue'] = $bet; dump(b, 'Bet.plist')"
        run "bet value $bet" 1 sim --spins 5 --save-dir "$work/bad-$bet" --data "$work/bet$bet" &&
            has "bet value $bet" "$err" "machine 1 cannot be played: bet step 0 of GameCfg/Bet.plist: \"BetValue\" .* is not a whole number from 1 to 2147483647"
    done
    for lines in 0 -9 4294967305; do
        bad_data "lines$lines" "m = load('Slots_1/Slots_1.plist'); m['LineCount'] = $lines; dump(m, 'Slots_1/Slots_1.plist')"
        run "line count $lines" 1 sim --spins 5 --save-dir "$work/bad-lines$lines" --data "$work/lines$lines" &&
            has "line count $lines" "$err" 'machine 1 cannot be played: "LineCount" .* of Slots_1 is not a whole number from 1 to 30'
    done
    bad_data noreward "import os; os.remove('Slots_1/Reward_1.plist')"
    run "no pay table" 1 sim --spins 5 --save-dir "$work/bad-r" --data "$work/noreward" &&
        has "no pay table" "$err" 'machine 1 cannot be played: the pay table GameCfg/Slots_1/Reward_1.plist of Slots_1 is missing'
    bad_data nolines "import os; os.remove('Slots_1/PayLine_1.plist')"
    run "no pay lines" 1 sim --spins 5 --save-dir "$work/bad-p" --data "$work/nolines" &&
        has "no pay lines" "$err" 'machine 1 cannot be played: the pay lines GameCfg/Slots_1/PayLine_1.plist'
    bad_data nobonus "m = load('Slots_1/Slots_1.plist'); m['BonusID'] = 77; dump(m, 'Slots_1/Slots_1.plist')"
    run "unknown bonus game" 1 sim --spins 5 --save-dir "$work/bad-b" --data "$work/nobonus" &&
        has "unknown bonus game" "$err" 'machine 1 cannot be played: "BonusID" 77 of Slots_1 is no bonus game'
fi

# The default save folder: under XDG_DATA_HOME when that is a full path, else under HOME.
mkdir -p "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$host" sim --spins 2 --data "$data" > /dev/null 2>&1 &&
    [ -s "$work/xdg/brimvale/userdata.bin" ] || fail "no save under XDG_DATA_HOME"
HOME="$work/home" XDG_DATA_HOME="relative" "$host" sim --spins 2 --data "$data" > /dev/null 2>&1 &&
    [ -s "$work/home/.local/share/brimvale/userdata.bin" ] || fail "no save under HOME"
[ ! -e relative ] || fail "a relative XDG_DATA_HOME was used"

run "locked machine" 1 sim --machine 1001 --save-dir "$work/g" --data "$data" &&
    has "locked machine" "$err" 'machine 1001 is locked for this player \(level 1\): it opens for 60 gems'
run "unknown machine" 1 sim --machine 7 --save-dir "$work/g" --data "$data" && has "unknown machine" "$err" 'no machine 7'
run "missing data folder" 1 sim --data "$work/none" --save-dir "$work/g" && has "missing data folder" "$err" 'no data folder'
touch "$work/file"
run "unusable save folder" 1 sim --save-dir "$work/file/saves" --data "$data" &&
    has "unusable save folder" "$err" 'cannot use .* as the save folder'
for bad in "--spins 0" "--spins x" "--machine" "--machine 0" "--booster x4" "--bet -1" "--seed -2" "--save-dir" "--fast" "extra"; do
    # shellcheck disable=SC2086
    run "bad arguments: $bad" 2 sim $bad --data "$data" --save-dir "$work/g"
done
run "help" 0 sim --help && has "help" "$out" '^usage: brimvale sim'

finish sim
