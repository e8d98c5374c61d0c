#!/usr/bin/env bash
# Builds the desktop host and runs it on the bundled sample data.
# Extra arguments go to the host (see `brimvale --help`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build"
targets=(brimvale_host)
# The play command draws the generated art, found by default under build/resources.
if [ "${1:-}" = play ]; then
    targets+=(resources)
fi
cmake -S "$root" -B "$build" -G Ninja -DBRIMVALE_TESTS=OFF -DBRIMVALE_BENCH=OFF > /dev/null
cmake --build "$build" --target "${targets[@]}"
exec "$build/host/brimvale" "$@"
