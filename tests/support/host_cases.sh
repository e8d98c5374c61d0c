# What the host's case scripts share; sourced with the script's arguments HOST DATA.
# Sets $host, $data and a scratch folder $work (removed on exit), and counts failures.
host="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# run NAME STATUS ARGS...: runs the host, keeps its output in $out and $err, checks the status.
run() {
    local name="$1" expected="$2"
    shift 2
    "$host" "$@" > "$work/out" 2> "$work/err"
    local status=$?
    out="$(cat "$work/out")"
    err="$(cat "$work/err")"
    if [ "$status" -ne "$expected" ]; then
        fail "$name: exit $status, expected $expected"; echo "$out"; echo "$err"
        return 1
    fi
    return 0
}

# has NAME TEXT PATTERN: TEXT matches the extended regular expression.
has() {
    grep -Eq -- "$3" <<< "$2" || fail "$1: no match for $3 in: $2"
}

# finish COMMAND: the summary line and the exit status.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failures"
        exit 1
    fi
    echo "all $1 cases passed"
}
