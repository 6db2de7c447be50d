#!/bin/sh
# Builds the loader fuzzer with the fuzz preset and runs it for about a minute on a copy of
# the committed seeds. Exits non-zero on a crash, hang or out-of-memory.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_load
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
seconds=${FUZZ_SECONDS:-60}
./build/fuzz/fuzz/fuzz_load "$work" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$root/build/fuzz/" -print_final_stats=1
