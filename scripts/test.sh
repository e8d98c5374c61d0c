#!/usr/bin/env bash
# Builds and runs every test: a normal build, a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a bounded time.
#   BRIMVALE_FUZZ_SECONDS  seconds per fuzz target (default 60; 0 skips fuzzing)
#   BRIMVALE_JOBS          parallel jobs (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
jobs="${BRIMVALE_JOBS:-$(nproc)}"
fuzz_seconds="${BRIMVALE_FUZZ_SECONDS:-60}"

echo "== normal build"
# build/ is shared with scripts/run.sh, which configures it without the tests.
cmake -S "$root" -B "$root/build" -G Ninja -DBRIMVALE_TESTS=ON -DBRIMVALE_BENCH=ON > /dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --no-tests=error

echo "== sanitizer build (address, undefined behaviour)"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DBRIMVALE_SANITIZE=ON -DBRIMVALE_BENCH=OFF > /dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/support/mesa_leaks.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure --no-tests=error

if [ "$fuzz_seconds" -gt 0 ]; then
    echo "== fuzzing, ${fuzz_seconds}s per target"
    CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DBRIMVALE_FUZZ=ON \
        -DBRIMVALE_TESTS=OFF -DBRIMVALE_BENCH=OFF > /dev/null
    cmake --build "$root/build-fuzz" -j "$jobs"
    for target in "$root"/build-fuzz/tests/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        name="$(basename "$target")"
        name="${name#fuzz_}"
        seeds="$root/tests/fuzz/corpus/$name"
        work="$root/build-fuzz/corpus/$name"
        mkdir -p "$work"
        echo "-- $name"
        log="$root/build-fuzz/$name.log"
        if ! ASAN_OPTIONS="detect_leaks=1" "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 \
            -timeout=10 -print_final_stats=1 "$work" $( [ -d "$seeds" ] && echo "$seeds" ) > "$log" 2>&1; then
            tail -n 60 "$log"
            echo "fuzz target $name failed"
            exit 1
        fi
        tail -n 3 "$log"
    done
fi
echo "== all tests passed"
